#pragma once
// The component types of the UI scene "GameUI" (panels, money display, upgrade panels, debug
// panels) by the names scene and template files use for them.
namespace engine {
class ComponentRegistry;
}

void RegisterGameUIComponents(engine::ComponentRegistry& registry);
