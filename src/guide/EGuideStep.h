#pragma once
// The steps of the first loop a new game leads the player through, in order. The number of a step
// is what the key/value store keeps, so the values must not change.
#include <cstdint>

enum class EGuideStep : std::int32_t {
  FeedMachine = 0,  // take feed at a feed machine
  RackPut = 1,      // hand it to a rack
  BoxZone = 2,      // take the rack's boxes of eggs
  Truck = 3,        // sell them at a truck
  Coins = 4,        // walk over the coins it throws
  Plate = 5,        // stand on the first price plate the coins pay for
  Done = 6,         // an area was unlocked: the guide is over for good
};

inline constexpr std::int32_t kGuideStepCount = 7;

// The step's name, for the log and the moments' pictures ("feed_machine", ...).
inline const char* GuideStepName(EGuideStep step) {
  switch (step) {
    case EGuideStep::FeedMachine: return "feed_machine";
    case EGuideStep::RackPut: return "rack_put";
    case EGuideStep::BoxZone: return "box_zone";
    case EGuideStep::Truck: return "truck";
    case EGuideStep::Coins: return "coins";
    case EGuideStep::Plate: return "plate";
    case EGuideStep::Done: return "done";
  }
  return "done";
}
