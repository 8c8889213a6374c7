// A box shows its eggs on its own slot children: m_maxPutCount slots, each with an egg display
// (an EggBase) as its first child. Fewer slots would drop eggs the box counts as held.
#include <string>

#include "goods/Box.h"
#include "goods/EggBase.h"
#include "platform/content/ContentCheck.h"
#include "platform/object/GameObject.h"

void Box::Validate(engine::ContentCheck& check) {
  if (m_maxPutCount < 1) check.Fail("m_maxPutCount", "a box needs at least one egg slot, not " + std::to_string(m_maxPutCount));
  const int slots = transform().childCount();
  if (slots < m_maxPutCount)
    check.Fail("m_maxPutCount", "the box holds " + std::to_string(m_maxPutCount) + " eggs but has only " +
                                    std::to_string(slots) + " slot children");
  for (int i = 0; i < m_maxPutCount; ++i) {
    const engine::Transform* slot = transform().GetChild(i);
    const bool hasDisplay = slot->childCount() > 0 && slot->GetChild(0)->gameObject().GetComponent<EggBase>();
    if (!hasDisplay)
      check.Fail("m_maxPutCount", "slot '" + check.PathOf(slot->gameObject()) +
                                      "' has no egg display: its first child needs an EggBase");
  }
}
