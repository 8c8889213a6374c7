/*
 * Looks up item rows by id and turns a row's atlas and icon names into the sprite path that an
 * image shows.
 */
#include "core/GameItemManager.h"

#include "data/loader/DICT_ITEMS.h"
#include "platform/ui/Image.h"
#include "runtime/log/Debugger.h"
#include "runtime/util/ImageHelper.h"

const ITEMS_DATA* GameItemManager::GetItemData(std::int32_t id) const { return DICT_ITEMS::Para().Find(id); }

void GameItemManager::SetItemIcon(std::int32_t id, engine::Image& image) const {
  const ITEMS_DATA* row = GetItemData(id);
  if (!row) {
    KV::Debugger::LogError("[Kolvi] SetItemIcon: no item id={0}", id);
    return;
  }
  // An unset column is looked up as an empty string. The path below uses the found sprite's own
  // names.
  const auto sprite = KV::ImageHelper::GetSprite(row->ATLAS.value_or(""), row->ICON.value_or(""));
  // A missing sprite shows nothing, as an image without a sprite does.
  image.setSprite(sprite ? sprite->atlas + "/" + sprite->name : std::string());
}
