#include "save/records/ObjItem.h"

#include <cstdint>
#include <limits>

#include "runtime/events/EventManager.h"
#include "runtime/events/GameEvent.h"

namespace {

// Counts are int32 in the save format; an overflowing sum stops at the limit rather than wrap
// (a wrapped money count would turn a rich player into a debtor).
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
  const std::int64_t difference = static_cast<std::int64_t>(a) - b;
  if (difference > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (difference < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(difference);
}

// Nobody hears an item change while the event service shuts down with the process.
void Raise(EEventType type, std::int32_t newCount, std::int32_t amount) {
  if (EventManager* events = EventManager::Instance()) events->TriggerEvent(GameEvent(type, newCount, amount));
}

}  // namespace

ObjItem::ObjItem(std::int32_t itemID, std::int32_t initCount) : itemID(itemID), count(initCount) {}

ObjItem::ObjItem(const ObjItem& other) : ObjBase(other), itemID(other.itemID), count(other.count) {}

void ObjItem::Add(std::int32_t n) {
  count = SaturatingAdd(count, n);
  Raise(EEventType::Logic_AddItem, count, n);
}

void ObjItem::Reduce(std::int32_t n) {
  if (count < n) return;
  count = SaturatingSubtract(count, n);
  Raise(EEventType::Logic_ReduceItem, count, n);
}
