#pragma once
// What the farmer's carrying needs of a chicken rack: whether its feed store takes more, and its
// pile of boxes. The rack implements it, so the farmer's code does not depend on the farm's areas.
#include <cstdint>

namespace engine {
class Component;
}

class ICarrierRack {
 public:
  virtual bool CheckIsFeedFull() const = 0;
  virtual bool IsBoxEmpty() const = 0;
  virtual std::int32_t NowBoxCount() const = 0;
  // Lowered by one just before the carrying takes a box.
  virtual void NowBoxCount(std::int32_t value) = 0;
  // The rack as a scene component, whose life the farmer's reference follows.
  virtual engine::Component* AsComponent() = 0;

 protected:
  ~ICarrierRack() = default;
};
