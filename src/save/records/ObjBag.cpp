/*
 * Keeps the bag as a vector searched in order by itemID. CreateItem looks before it appends, which
 * also lets Init run over a loaded bag without resetting stored counts.
 */
#include "save/records/ObjBag.h"

#include <algorithm>

#include "data/loader/DICT_ITEMS.h"
#include "runtime/log/Debugger.h"

// Clones each ObjItem, so the copy shares no item with the source and a change to one bag does not
// show in the other.
ObjBag::ObjBag(const ObjBag& other) : ObjBase(other) {
  items.reserve(other.items.size());
  for (const auto& item : other.items) items.push_back(std::make_unique<ObjItem>(*item));
}

void ObjBag::Init() {
  KV::Debugger::LogDebug("[Kolvi] 初始化背包，将items表的数据放到背包");
  for (const auto& [id, row] : DICT_ITEMS::Para()) {
    // An entry stored without a row has no INIT_COUNT to give.
    if (row) CreateItem(row->ID, row->INIT_COUNT);
  }
}

ObjItem* ObjBag::GetItem(std::int32_t id) const {
  for (const auto& item : items)
    if (item->itemID == id) return item.get();
  return nullptr;
}

void ObjBag::CreateItem(std::int32_t id, std::int32_t initCount) {
  KV::Debugger::Log("[Kolvi] 创建背包道具 id={0}", id);
  if (GetItem(id)) {
    KV::Debugger::Log("[Kolvi] 创建背包道具失败 已经存在 id={0}", id);
    return;
  }
  items.push_back(std::make_unique<ObjItem>(id, initCount));
  KV::Debugger::Log("[Kolvi] 创建背包道具成功 id={0}", id);
}

void ObjBag::RemoveItem(std::int32_t id) {
  KV::Debugger::Log("[Kolvi] 删除背包道具 id={0}", id);
  auto found = std::find_if(items.begin(), items.end(), [id](const auto& item) { return item->itemID == id; });
  if (found == items.end()) {
    KV::Debugger::Log("[Kolvi] 删除背包道具失败 id={0}", id);
    return;
  }
  // Erasing destroys the ObjItem, so a pointer obtained earlier from GetItem for this id dangles
  // from here on.
  items.erase(found);
  KV::Debugger::Log("[Kolvi] 删除背包道具成功 id={0}", id);
}
