#pragma once
// Base of the persistent scene services (EventManager, CommonTimeMgr, ...): created on first use
// or adopted from the scene, kept across scene loads, never re-created once shutting down.
#include <type_traits>

#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/object/TypeName.h"
#include "platform/scene/SceneManager.h"

namespace KV {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    RegisterReset();
    if (T* live = instance.get()) return live;
    if (shuttingDown) return instance.get();
    T* found = engine::SceneManager::Get().FindObjectOfType<T>();
    if (!found) {
      engine::GameObject* go = engine::GameObject::Create(engine::TypeName<T>());
      found = go->template AddComponent<T>();
    }
    instance = engine::Ref<T>(found);
    engine::GameObject::DontDestroyOnLoad(&found->gameObject());
    return found;
  }
  static T* CreateInstance() { return Instance(); }
  static bool IsShuttingDown() { return shuttingDown; }

  void OnDestroy() override { shuttingDown = true; }
  void OnApplicationQuit() override {
    instance.Reset();
    shuttingDown = true;
  }

 protected:
  static inline engine::Ref<T> instance;
  static inline bool shuttingDown = false;

 private:
  // A new world is a new run: forget the service of the last one.
  static void RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RegisterWorldReset([] {
      instance.Reset();
      shuttingDown = false;
    });
  }
};

}  // namespace KV

namespace Utils {
// The generic twin of KV::MonoSingleton; it behaves the same.
template <class T>
class MonoSingleton : public KV::MonoSingleton<T> {};
}  // namespace Utils
