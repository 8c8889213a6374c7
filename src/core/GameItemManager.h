#pragma once
// Item rows of the item table, and their icons on images.
#include <cstdint>
#include <string>

#include "data/tables/ITEMS.h"
#include "runtime/singleton/MonoSingleton.h"

namespace engine {
class Image;
}

class GameItemManager : public KV::MonoSingleton<GameItemManager> {
 public:
  std::string TypeName() const override { return "GameItemManager"; }

  // The row of the process-wide item table, or nothing.
  const ITEMS_DATA* GetItemData(std::int32_t id) const;
  // The image shows the row's ICON from its ATLAS ("atlas/sprite"). Callers pass ids of the item
  // table; an unknown id leaves the image as it is (logged).
  void SetItemIcon(std::int32_t id, engine::Image& image) const;
};
