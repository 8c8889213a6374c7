// A house must seat every chicken the chicken-number rows put in it: RefreshLevel places chicken k
// on place k of the house level the row names, so a level with too few places (or none) would
// leave chickens without a place.
#include <string>

#include "farm/checks/SceneTuning.h"
#include "farm/rack/AreaRackHouse.h"
#include "platform/content/ContentCheck.h"

void AreaRackHouse::Validate(engine::ContentCheck& check) {
  const std::optional<SceneTuning> tuning = FindSceneTuning(gameObject());
  if (!tuning) return;
  const auto& rows = tuning->chicken.DataList_Number();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    const int chickens = rows[i].Number();
    const std::vector<engine::Ref<engine::Transform>>* places = GetChickenTraList(level);
    const std::string row = "the chicken-number row " + std::to_string(level) + " of " + tuning->file + " puts " +
                            std::to_string(chickens) + " chickens in house level " + std::to_string(level);
    if (!places) check.Fail("m_houseDataList", row + ", and the house has no such level");
    if (static_cast<int>(places->size()) < chickens)
      check.Fail("m_houseDataList", row + ", which has only " + std::to_string(places->size()) + " chicken places");
  }
}
