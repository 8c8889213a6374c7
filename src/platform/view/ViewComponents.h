#pragma once
// The view module's component types under their content names. Any registry with
// `Register<T>(name)` (the content ComponentRegistry) takes them; header only, so registering
// needs no link to the content loader.
#include "platform/view/MeshView.h"
#include "platform/view/WorldText.h"

namespace engine {

template <class Registry>
void RegisterViewComponents(Registry& registry) {
  registry.template Register<MeshView>("MeshView");
  registry.template Register<WorldText>("WorldText");
}

}  // namespace engine
