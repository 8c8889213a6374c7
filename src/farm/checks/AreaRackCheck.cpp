// A rack needs a feed store, an egg path and a house with its chickens' places; without them feed
// handed in, eggs laid or chickens built would have nowhere to go.
#include "farm/rack/AreaRack.h"
#include "farm/rack/AreaRackHouse.h"
#include "platform/content/ContentCheck.h"
#include "platform/object/GameObject.h"

void AreaRack::Validate(engine::ContentCheck& check) {
  if (m_feedTraList.empty()) check.Fail("m_feedTraList", "a rack needs at least one feed slot");
  if (m_maxFeedCapacity < 1) check.Fail("m_maxFeedCapacity", "a rack's feed store holds at least one feed");
  if (m_eggMoveTraList.empty()) check.Fail("m_eggMoveTraList", "laid eggs roll along this path into the boxes: name at least one point");
  if (!gameObject().GetComponentInChildren<AreaRackHouse>(true))
    check.Fail("", "a rack needs an AreaRackHouse below it: its levels place the chickens");
}
