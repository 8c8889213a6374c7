#pragma once
// What the farmer's carrying needs of a truck: its loading spot, where each box handed over lands,
// and whether it takes boxes now. The truck implements it, so the farmer's code does not depend on
// the farm's areas.
#include <cstdint>

#include "platform/math/Math.h"

namespace engine {
class Component;
}
class Box;

class ICarrierTruck {
 public:
  virtual std::int32_t NowBoxCount() const = 0;
  // Raised by one before the carrying asks GetBoxPosition.
  virtual void NowBoxCount(std::int32_t value) = 0;
  virtual engine::Vec3 GetBoxPosition() const = 0;
  // A box handed over has landed on the spot.
  virtual void AddBox(Box* box) = 0;
  // It waits for its coins to be collected and takes no box meanwhile.
  virtual bool IsMoneyFull() const = 0;
  // The truck as a scene component, whose life the farmer's reference follows.
  virtual engine::Component* AsComponent() = 0;

 protected:
  ~ICarrierTruck() = default;
};
