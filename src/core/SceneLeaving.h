#pragma once
// Leaving a scene saves it as leaving the game does. Everything that keeps progress saves it on a
// focus loss (the root manager clears the first-game flag and writes the record, the upgrade
// levels and every area's unlock state go to the key/value store), and a scene change unloads
// the farm without one: before a scene is unloaded, its active components get the same focus-loss
// notification, so nothing built since the last focus loss is lost with the scene.
#include <vector>

namespace engine {
class Scene;
}

// Delivers OnApplicationFocus(false) to the active components of `scenes`, in update order (as a
// real focus loss does); the application's own focus state is not changed. A failing handler is
// logged and the others still run.
void NotifySceneLeaving(const std::vector<engine::Scene*>& scenes);
