/*
 * Holds references to the enabled virtual cameras without duplicates. Best scans them all on each
 * call, so a changed priority counts at once and no sorted order has to be kept.
 */
#include "platform/camera/VirtualCameraRegistry.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"

namespace engine {

void VirtualCameraRegistry::Add(VirtualCamera& camera) {
  for (const auto& c : cameras_)
    if (c.get() == &camera) return;
  cameras_.emplace_back(&camera);
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
  // Empty references are swept out along with the camera itself.
  std::erase_if(cameras_, [&camera](const Ref<VirtualCamera>& c) { return !c || c.get() == &camera; });
}

VirtualCamera* VirtualCameraRegistry::Best() const {
  VirtualCamera* best = nullptr;
  for (const auto& ref : cameras_) {
    VirtualCamera* v = ref.get();
    if (!v || !v->isActiveAndEnabled()) continue;
    if (!best || v->priority() > best->priority() ||
        (v->priority() == best->priority() && v->enableStamp() > best->enableStamp()))
      best = v;
  }
  return best;
}

}  // namespace engine
