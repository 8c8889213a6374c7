#pragma once
// The player's items: at most one ObjItem per itemID, in the order they were created.
#include <cstdint>
#include <memory>
#include <vector>

#include "save/records/ObjBase.h"
#include "save/records/ObjItem.h"

class ObjBag : public ObjBase {
 public:
  // Items are held by pointer so that an ObjItem* stays valid while the bag grows.
  std::vector<std::unique_ptr<ObjItem>> items;

  ObjBag() = default;
  ObjBag(const ObjBag& other);
  ObjBag(ObjBag&&) noexcept = default;
  ObjBag& operator=(ObjBag&&) noexcept = default;
  ObjBag& operator=(const ObjBag&) = delete;

  // Adds every item of the ITEMS table that the bag lacks, with the table's INIT_COUNT.
  void Init();
  ObjItem* GetItem(std::int32_t id) const;
  // Keeps an existing item (and its count) untouched.
  void CreateItem(std::int32_t id, std::int32_t initCount);
  void RemoveItem(std::int32_t id);
};
