#pragma once
// The scene source that reads scenes from content: a scene "Farm" is "scenes/Farm.json" under the
// content root. A name without a file is "no such scene"; a file that is refused fails the load
// with its ContentError text (the scene manager logs it once and loads nothing).
#include "platform/scene/SceneManager.h"

namespace engine {

SceneSource ContentSceneSource();
// Makes the scene manager read scenes without a builder from content.
void UseContentScenes(SceneManager& scenes);

}  // namespace engine
