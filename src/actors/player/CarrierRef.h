#pragma once
// A weak reference to an area seen through one of the carrier interfaces (ICarrierRack,
// ICarrierTruck): it reads as nothing once the area's component is destroyed, as engine::Ref does.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

template <class I>
class CarrierRef {
 public:
  CarrierRef() = default;
  CarrierRef(std::nullptr_t) {}
  CarrierRef(I* area) : item_(area), life_(area ? area->AsComponent() : nullptr) {}

  I* get() const { return life_ ? item_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  I* item_ = nullptr;
  engine::Ref<engine::Component> life_;
};
