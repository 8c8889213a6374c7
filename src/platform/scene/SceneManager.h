#pragma once
// Loading and unloading scenes, the active scene, objects kept across loads, and world queries.
//
// A scene's content comes from a builder registered under its name (code), or from the scene
// source (content files) for names without a builder. Loads are asynchronous: the operation's
// progress climbs over a few frames to 0.9 and, while activation is held, waits there; once
// activation is allowed the scene is built, becomes loaded, and the operation is done (1.0).
// Operations complete in the order they were asked for; a held load holds the later ones at 0.9.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Called once when the operation is done.
  std::function<void(AsyncOperation&)> completed;
  // An error text when the scene could not be loaded (the operation is then done, with nothing loaded).
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  Kind kind_ = Kind::Load;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Additive;
  float progress_ = 0.f;
  bool done_ = false;
  int framesWaited_ = 0;
  std::string error_;
};

using SceneBuilder = std::function<void(Scene&)>;
// Builds a scene from content; returns false when there is no content of that name.
using SceneSource = std::function<bool(const std::string& name, Scene& scene)>;

class SceneManager {
 public:
  static constexpr int kLoadFrames = 3;  // frames a load takes to reach 0.9
  static constexpr const char* kDontDestroyOnLoadName = "DontDestroyOnLoad";

  SceneManager();
  ~SceneManager();

  static SceneManager& Get();

  void RegisterScene(std::string name, SceneBuilder builder);
  void SetSceneSource(SceneSource source) { source_ = std::move(source); }
  bool HasScene(const std::string& name) const;

  // Creates an empty loaded scene (tests and code-built worlds).
  Scene& CreateScene(std::string name);
  // Loads at once (Single unloads every other scene first, except the kept objects).
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Additive);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  void UnloadSceneNow(Scene& scene);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const { return scenes_.at(static_cast<std::size_t>(index)).get(); }
  // The loaded scenes, kept objects last.
  std::vector<Scene*> LoadedScenes() const;
  Scene& dontDestroyOnLoadScene() { return *dontDestroy_; }

  // Called after a scene is loaded (built and awake).
  std::vector<std::function<void(Scene&)>> sceneLoaded;

  // Depth-first visit of every object of the loaded scenes; stops when `visit` returns false.
  void VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
  // The root objects of the loaded scenes in the order VisitObjects meets them (inactive ones too);
  // the visitor returns false to stop.
  template <class Visit>
  void VisitRoots(Visit&& visit) const {
    for (const auto& s : scenes_)
      if (s->isLoaded())
        for (const auto& root : s->roots_)
          if (!visit(*root)) return;
    for (const auto& root : dontDestroy_->roots_)
      if (!visit(*root)) return;
  }
  // The first component of type T, in visiting order, that `accept` takes; stops there.
  template <class T, class Accept>
  T* FindFirstObjectOfType(Accept&& accept, bool includeInactive = false) const {
    T* found = nullptr;
    VisitObjects(includeInactive, [&](const GameObject& go) {
      for (const auto& c : go.components())
        if (auto* t = ComponentCast<T>(c.get()); t && accept(*t)) {
          found = t;
          return false;
        }
      return true;
    });
    return found;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return FindFirstObjectOfType<T>([](const T&) { return true; }, includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitObjects(includeInactive, [&](const GameObject& go) {
      for (const auto& c : go.components())
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }

  // Frame step: advances pending loads and unloads.
  void Tick();
  // Where GameObject::Create puts a root: the scene being built, else the active one (made on demand).
  Scene& SceneForNewObjects();
  // Unloads every scene, kept objects too (the world is closing).
  void UnloadAll();

 private:
  Scene& NewScene(const std::string& name);
  bool Build(Scene& scene, std::string& error);
  void Finish(AsyncOperation& op);
  void NotifyLoaded(Scene& scene);
  void RemoveScene(Scene& scene);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroy_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  SceneSource source_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  int nextHandle_ = 1;
};

}  // namespace engine
