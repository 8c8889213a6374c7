#pragma once
// The first live instance of a component type that `wanted` accepts, in the scenes' order. Asked
// often (the main camera, the navigation ground): with one candidate in a loaded scene (the usual
// case) it is the answer without walking every object; with several, the scenes are walked for the
// first in their order.
#include "platform/object/GameObject.h"
#include "platform/object/LiveList.h"
#include "platform/scene/SceneManager.h"

namespace engine {

template <class T, class Wanted>
T* FirstLive(Wanted wanted) {
  T* only = nullptr;
  int candidates = 0;
  for (T* item : LiveList<T>::All()) {
    if (!wanted(*item) || !item->gameObject().activeInHierarchy()) continue;
    const Scene* scene = item->gameObject().scene();
    if (!scene || !(scene->isLoaded() || scene == &SceneManager::Get().dontDestroyOnLoadScene())) continue;
    only = item;
    ++candidates;
  }
  if (candidates <= 1) return only;
  return SceneManager::Get().FindFirstObjectOfType<T>(wanted);
}

}  // namespace engine
