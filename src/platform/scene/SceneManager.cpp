/*
 * Turns load requests into built scenes and tears them down again. Immediate and queued loads take
 * the same path: scenes being replaced are unloaded, an empty scene is appended, its builder or
 * the content source fills it, and the loaded handlers run only on success. Queued operations
 * advance only when Tick is called. The manager owns the scenes, so a Scene pointer held elsewhere
 * dies when that scene is removed.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/loop/World.h"

namespace engine {

SceneManager::SceneManager() : dontDestroy_(std::make_unique<Scene>(kDontDestroyOnLoadName, 0)) {
  // The kept scene never goes through Build, so its flag is set here. Its handle 0 stays unique
  // because the others count up from 1.
  dontDestroy_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return World::Current().scenes(); }

// Keeps at most one builder per name: registering a name again replaces its builder.
void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  builders_.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) const {
  return std::any_of(builders_.begin(), builders_.end(), [&](const auto& e) { return e.first == name; });
}

// Appends the scene still unloaded. Each Scene has its own allocation, so the returned reference
// survives growth of the list. A load that fails later still uses up its handle.
Scene& SceneManager::NewScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
  return *scenes_.back();
}

Scene& SceneManager::CreateScene(std::string name) {
  Scene& s = NewScene(name);
  s.loaded_ = true;
  if (!active_) active_ = &s;
  return s;
}

Scene& SceneManager::SceneForNewObjects() {
  // During a build, new roots must land in the scene being built, which is not yet the active one.
  if (building_) return *building_;
  if (!active_) active_ = &CreateScene("Untitled");
  return *active_;
}

bool SceneManager::Build(Scene& scene, std::string& error) {
  World& world = World::Current();
  // Saved and put back afterwards, so a build started from within another build returns to the
  // outer scene.
  Scene* previous = building_;
  building_ = &scene;
  bool ok = true;
  world.BeginCreationBatch();
  try {
    // A registered builder wins over the content source, which is asked only when no builder has
    // this name.
    auto it = std::find_if(builders_.begin(), builders_.end(), [&](const auto& e) { return e.first == scene.name(); });
    if (it != builders_.end()) {
      it->second(scene);
    } else if (!source_ || !source_(scene.name(), scene)) {
      error = "Scene '" + scene.name() + "' couldn't be loaded: no scene of that name exists.";
      ok = false;
    }
  } catch (const std::exception& e) {
    error = "Scene '" + scene.name() + "' couldn't be loaded: " + e.what();
    ok = false;
  }
  building_ = previous;
  if (!ok) {
    // Nothing half-loaded reaches the game: drop what was built before anything awakes.
    while (!scene.roots_.empty()) world.DestroyNow(scene.roots_.back().get());
    world.EndCreationBatch();
    return false;
  }
  // Set before the batch ends, so code that runs as the batch closes already finds the scene
  // loaded.
  scene.loaded_ = true;
  world.EndCreationBatch();
  return true;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) UnloadSceneNow(*scenes_.front());
  }
  Scene& scene = NewScene(name);
  std::string error;
  if (!Build(scene, error)) {
    Log::Error(error);
    // With Single the old scenes are already gone by now, so a failed load leaves no active scene.
    RemoveScene(scene);
    return nullptr;
  }
  if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
  NotifyLoaded(scene);
  return &scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Load;
  op->sceneName_ = name;
  op->mode_ = mode;
  pending_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Unload;
  op->sceneName_ = name;
  pending_.push_back(op);
  return op;
}

// The state is final before the callback runs, so a handler sees the operation as done. Failed
// operations end here too, with progress 1, so callers must look at error() to tell them apart.
void SceneManager::Finish(AsyncOperation& op) {
  op.progress_ = 1.f;
  op.done_ = true;
  if (op.completed) op.completed(op);
}

void SceneManager::NotifyLoaded(Scene& scene) {
  // Handlers may subscribe or drop handlers (an object they create does): call the ones present now.
  const auto handlers = sceneLoaded;
  for (const auto& cb : handlers) cb(scene);
}

// Walks a copy of the queue, because callbacks may queue more operations while it runs; those wait
// for the next call.
void SceneManager::Tick() {
  // Every load climbs to 0.9, but operations complete in the order they were asked for: a load held
  // at 0.9 holds the completion of later ones.
  auto ops = pending_;
  bool held = false;
  for (auto& op : ops) {
    if (op->kind_ == AsyncOperation::Kind::Unload) {
      // An unload behind a waiting load stays queued, which keeps the completion order.
      if (held) continue;
      if (Scene* s = GetSceneByName(op->sceneName_)) UnloadSceneNow(*s);
      else op->error_ = "Scene '" + op->sceneName_ + "' is not loaded.";
      Finish(*op);
      std::erase(pending_, op);
      continue;
    }
    ++op->framesWaited_;
    // With kLoadFrames at 3, successive calls give 0.3, 0.6 and 0.9. The counter keeps rising
    // while a load is held, so the minimum caps it at 0.9.
    op->progress_ = std::min(0.9f, 0.9f * static_cast<float>(op->framesWaited_) / kLoadFrames);
    if (held || op->framesWaited_ < kLoadFrames || !op->allowSceneActivation) {
      held = true;
      continue;
    }
    // The old scenes stay up until the new one may activate, not just until it was requested.
    if (op->mode_ == LoadSceneMode::Single)
      while (!scenes_.empty()) UnloadSceneNow(*scenes_.front());
    Scene& scene = NewScene(op->sceneName_);
    std::string error;
    if (!Build(scene, error)) {
      Log::Error(error);
      op->error_ = error;
      RemoveScene(scene);
    } else {
      if (op->mode_ == LoadSceneMode::Single || !active_) active_ = &scene;
      NotifyLoaded(scene);
    }
    Finish(*op);
    std::erase(pending_, op);
  }
}

void SceneManager::UnloadSceneNow(Scene& scene) {
  World& world = World::Current();
  // Systems are told first, while the scene's objects still exist.
  world.ForEachSystem([&](System& system) { system.OnSceneUnloading(scene); });
  // Destroy roots last first, so hooks see a consistent tree; OnDestroy runs for each.
  while (!scene.roots_.empty()) world.DestroyNow(scene.roots_.back().get());
  scene.loaded_ = false;
  RemoveScene(scene);
}

void SceneManager::RemoveScene(Scene& scene) {
  if (&scene == dontDestroy_.get()) return;
  // Noted before the erase, which destroys the scene and leaves the reference dangling. The oldest
  // remaining scene then takes over as active.
  const bool wasActive = active_ == &scene;
  std::erase_if(scenes_, [&](const auto& p) { return p.get() == &scene; });
  if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// Unloads the newest scene first and the kept objects last, so they outlive the ordinary scenes.
void SceneManager::UnloadAll() {
  while (!scenes_.empty()) UnloadSceneNow(*scenes_.back());
  World& world = World::Current();
  while (!dontDestroy_->roots_.empty()) world.DestroyNow(dontDestroy_->roots_.back().get());
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // A refused scene leaves the current active scene as it was.
  if (!scene || !scene->isLoaded() || scene == dontDestroy_.get()) return false;
  active_ = scene;
  return true;
}

// Returns the earliest match when a name is loaded twice. A scene still being built can be found,
// but the kept scene cannot.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->isLoaded()) out.push_back(s.get());
  out.push_back(dontDestroy_.get());
  return out;
}

// Walks the live root lists, so `visit` must not add or remove roots or scenes.
void SceneManager::VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  // The order of LoadedScenes, without building the list.
  for (const auto& s : scenes_)
    if (s->isLoaded())
      for (const auto& root : s->roots_)
        if (!root->VisitDepthFirst(includeInactive, visit)) return;
  for (const auto& root : dontDestroy_->roots_)
    if (!root->VisitDepthFirst(includeInactive, visit)) return;
}

}  // namespace engine
