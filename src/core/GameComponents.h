#pragma once
// The game's own component types, by the names scene and template files use for them.
namespace engine {
class ComponentRegistry;
}

void RegisterGameComponents(engine::ComponentRegistry& registry);
