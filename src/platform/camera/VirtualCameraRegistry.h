#pragma once
// The live virtual cameras of the world (enabled on an active object), in the order they were
// enabled: the camera director picks from these every frame instead of searching the scenes.
// A virtual camera joins in OnEnable and leaves in OnDisable.
#include <vector>

#include "platform/loop/World.h"
#include "platform/object/Ref.h"

namespace engine {

class VirtualCamera;

class VirtualCameraRegistry final : public System {
 public:
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  // Highest priority; among equal priorities the one enabled last. nullptr when none is live.
  VirtualCamera* Best() const;
  std::size_t count() const { return cameras_.size(); }

 private:
  std::vector<Ref<VirtualCamera>> cameras_;
};

}  // namespace engine
