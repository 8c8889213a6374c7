#pragma once
// One scene load or unload of a scene change, in flight.
#include <memory>
#include <string>

#include "platform/scene/SceneManager.h"

struct LoadingData {
  std::string m_sceneName;
  // The handle of the scene of that name when the record was made; 0 when none was loaded (a load).
  int m_scene = 0;
  std::shared_ptr<engine::AsyncOperation> m_async;

  bool isDone() const { return m_async && m_async->isDone(); }
};
