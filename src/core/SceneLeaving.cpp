/*
 * Walks the current world's active components and passes a focus loss to those whose object's
 * scene pointer is in the given list.
 */
#include "core/SceneLeaving.h"

#include <algorithm>

#include "platform/loop/World.h"
#include "platform/object/GameObject.h"

void NotifySceneLeaving(const std::vector<engine::Scene*>& scenes) {
  if (scenes.empty()) return;
  engine::World::Current().ForEachActiveComponent([&](engine::Component& component) {
    if (std::find(scenes.begin(), scenes.end(), component.gameObject().scene()) != scenes.end())
      component.OnApplicationFocus(false);
  });
}
