#pragma once
// One kind of item in the player's bag and how many of it there are. The coin item's count is the
// player's money.
#include <cstdint>

#include "save/records/ObjBase.h"

class ObjItem : public ObjBase {
 public:
  std::int32_t itemID = 0;
  std::int32_t count = 0;

  ObjItem() = default;
  ObjItem(std::int32_t itemID, std::int32_t initCount);
  ObjItem(const ObjItem& other);
  ObjItem& operator=(const ObjItem& other) = default;

  bool IsEmpty() const { return count <= 0; }
  // A count of 0 is never enough, not even for a need of 0.
  bool IsEnough(std::int32_t need) const { return count > 0 && count >= need; }

  // Adds n (a negative n lowers the count) and raises Logic_AddItem(new count, n).
  // The sum saturates at the int32 limits instead of wrapping.
  void Add(std::int32_t n);
  // Refused silently (no change, no event) when the count is below n; otherwise subtracts n and
  // raises Logic_ReduceItem(new count, n).
  void Reduce(std::int32_t n);
};
