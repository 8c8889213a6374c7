// The goods factory needs every template: a missing one leaves its pool unmade, and every take of
// that good answers nothing. The egg and chicken templates must also show every chicken type the
// tuning offers, or an upgraded rack would lay eggs without a model or a price.
#include <string>

#include "farm/areas/AreaItem.h"
#include "farm/checks/SceneTuning.h"
#include "farm/rack/ChickenBase.h"
#include "goods/Box.h"
#include "goods/EggBase.h"
#include "goods/EggMoney.h"
#include "goods/Feed.h"
#include "platform/content/ContentCheck.h"

namespace {

bool HasEggLevel(const EggBase& egg, int level) {
  for (const EggBaseData& data : egg.m_eggDataList)
    if (data.EggLevel() == level && data.EggObj()) return true;
  return false;
}

bool HasChickenType(const ChickenBase& chicken, int level) {
  for (const ChickenBaseData& data : chicken.m_chickenDataList)
    if (data.ChickenLevel() == level && data.ChickenObj()) return true;
  return false;
}

}  // namespace

void AreaItem::Validate(engine::ContentCheck& check) {
  const char* missing = "the goods factory needs this template: without it there is no pool to take from";
  if (!m_chickenFeed) check.Fail("m_chickenFeed", missing);
  if (!m_eggMoney) check.Fail("m_eggMoney", missing);
  if (!m_chickenBase) check.Fail("m_chickenBase", missing);
  if (!m_eggBase) check.Fail("m_eggBase", missing);
  if (!m_eggBox) check.Fail("m_eggBox", missing);

  const std::optional<SceneTuning> tuning = FindSceneTuning(gameObject());
  if (!tuning) return;
  const int types = static_cast<int>(tuning->chicken.DataList_Type().size());
  for (int level = 1; level <= types; ++level) {
    const std::string of = " chicken type " + std::to_string(level) + " of " + tuning->file;
    if (!HasChickenType(*m_chickenBase, level)) check.Fail("m_chickenBase", "the chicken template has no model for" + of);
    if (!HasEggLevel(*m_eggBase, level)) check.Fail("m_eggBase", "the egg template has no model and price for" + of);
    for (const EggBase* display : m_eggBox->gameObject().GetComponentsInChildren<EggBase>(true))
      if (!HasEggLevel(*display, level))
        check.Fail("m_eggBox", "the box's egg display '" + check.PathOf(display->gameObject()) + "' has no model and price for" + of);
  }
}
