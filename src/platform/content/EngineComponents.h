#pragma once
// Registers the platform's own component types under their class names ("BoxCollider", "Camera").
#include "platform/content/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine
