#pragma once
// The guide's component types, by the names scene and template files use for them.
namespace engine {
class ComponentRegistry;
}

void RegisterGuideComponents(engine::ComponentRegistry& registry);
