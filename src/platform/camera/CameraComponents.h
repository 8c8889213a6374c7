#pragma once
// The camera module's component types under their content names. Any registry with
// `Register<T>(name)` (the content ComponentRegistry) takes them; header only, so registering
// needs no link to the content loader.
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace engine {

template <class Registry>
void RegisterCameraComponents(Registry& registry) {
  registry.template Register<Camera>("Camera");
  registry.template Register<VirtualCamera>("VirtualCamera");
  registry.template Register<CameraBrain>("CameraBrain");
}

}  // namespace engine
