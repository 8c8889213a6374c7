/*
 * Runs a scene change as one coroutine, LoadScene, which StartChange launches. LoadScene first
 * awaits LoadLoadingScene, which brings up the loading scene and finds its ChangeSceneLoading
 * object, then UnloadOldScenes, which removes the other scenes. Only then does it request the new
 * scenes, hold them back until all are ready, release them together and play the loading screen
 * out. The waits between the steps fix their order. m_loading links them: the first step fills it,
 * the slider and state waits read it, and it is reset once the loading scene is unloaded.
 */
#include "core/SceneChangeController.h"

#include <exception>
#include <utility>

#include "core/ChangeSceneLoading.h"
#include "core/LoadingData.h"
#include "core/SceneLeaving.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "runtime/log/Debugger.h"

namespace {

using LoadingState = ChangeSceneLoading::ELoadingSceneState;

// False both for a name with no scene and for a scene that exists but has not finished loading.
bool IsLoaded(const std::string& name) {
  const engine::Scene* scene = engine::SceneManager::Get().GetSceneByName(name);
  return scene && scene->isLoaded();
}

// An empty list counts as done, so a change with nothing to unload does not wait. A record without
// an operation counts as not done and would keep the wait going.
bool AllDone(const std::vector<LoadingData>& records) {
  for (const LoadingData& record : records)
    if (!record.isDone()) return false;
  return true;
}

// Requests one new scene with its activation held back, so that LoadScene can release the whole
// set at once.
LoadingData StartLoad(const std::string& name) {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  LoadingData record;
  record.m_sceneName = name;
  if (const engine::Scene* scene = scenes.GetSceneByName(name)) record.m_scene = scene->handle();
  record.m_async = scenes.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  record.m_async->allowSceneActivation = false;
  return record;
}

}  // namespace

bool SceneChangeController::StartChange(std::vector<std::string> next) {
  if (m_isChanging) {
    KV::Debugger::LogWarning("[zub] A scene change is running: the change to {0} scenes is refused", next.size());
    return false;
  }
  // Set before the routine starts, so a StartChange call made from within its first steps is
  // already refused.
  m_isChanging = true;
  StartRoutine(LoadScene(std::move(next)));
  return true;
}

void SceneChangeController::SetSlider(float value) {
  if (ChangeSceneLoading* loading = m_loading.get()) loading->SetSliderValue(value);
}

void SceneChangeController::CallOnce(CallBack& slot, const char* errorFormat) {
  if (!slot) return;
  CallBack call = std::exchange(slot, nullptr);
  try {
    call();
  } catch (...) {
    KV::Debugger::LogError(errorFormat, engine::Log::Describe(std::current_exception()));
  }
}

engine::Routine SceneChangeController::LoadLoadingScene() {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  KV::Debugger::Log("[zub]加载loading场景");
  auto load = scenes.LoadSceneAsync(m_loadingSceneName, engine::LoadSceneMode::Additive);
  load->allowSceneActivation = false;
  while (true) {
    KV::Debugger::Log("LoadingScene:progress:{0},isDone:{1},allowSceneActivation:{2}", load->progress(),
                      load->isDone(), load->allowSceneActivation);
    // A load that is held back from activation stops at 0.9, so reaching it means only activation
    // is left. The flag is released and the loop ends here; the wait below covers the activation
    // itself.
    if (load->progress() >= 0.9f && !load->allowSceneActivation) {
      load->allowSceneActivation = true;
      break;
    }
    co_await engine::NextFrame();
  }
  co_await engine::WaitUntil([this] { return IsLoaded(m_loadingSceneName); });
  scenes.SetActiveScene(scenes.GetSceneByName(m_loadingSceneName));
  // Repeats the lookup until the object is found, because the later steps wait on its state and
  // could not go on without it.
  co_await engine::WaitUntil([this] {
    m_loading = engine::Ref<ChangeSceneLoading>(engine::SceneManager::Get().FindObjectOfType<ChangeSceneLoading>());
    return static_cast<bool>(m_loading);
  });
}

engine::Routine SceneChangeController::UnloadOldScenes() {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  KV::Debugger::Log("[zub]卸载资源缓存");
  SetSlider(0.1f);
  KV::Debugger::Log("[zub]卸载当前场景,场景数量:{0}", scenes.sceneCount());
  // The list is complete before the first unload, so the notification reaches the leaving scenes
  // while their objects still exist. With scenes A, GameLoading and B loaded, it becomes B, A.
  std::vector<engine::Scene*> leaving;
  for (int i = scenes.sceneCount() - 1; i >= 0; --i) {
    engine::Scene* scene = scenes.GetSceneAt(i);
    if (scene->name() != m_loadingSceneName) leaving.push_back(scene);
  }
  // What the player built in these scenes is saved before they go, as a focus loss saves it.
  NotifySceneLeaving(leaving);
  std::vector<LoadingData> unloads;
  for (engine::Scene* scene : leaving) {
    // Name and handle are read before the unload is requested; the scene pointer is not used after
    // that.
    LoadingData record;
    record.m_sceneName = scene->name();
    record.m_scene = scene->handle();
    record.m_async = scenes.UnloadSceneAsync(scene->name());
    unloads.push_back(std::move(record));
  }
  co_await engine::WaitUntil([&unloads] { return AllDone(unloads); });
}

// The names are taken by value so that they live in the coroutine frame for the whole change; a
// reference could dangle after the first suspension.
engine::Routine SceneChangeController::LoadScene(std::vector<std::string> next) {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  KV::Debugger::Log("[zub]开始切换场景");
  co_await LoadLoadingScene();
  if (ChangeSceneLoading* loading = m_loading.get()) loading->StartIn();
  // The old scenes stay loaded until the loading screen reports Stay, so they do not vanish while
  // it is still coming in.
  co_await engine::WaitUntil([this] { return m_loading && m_loading->State() == LoadingState::Stay; });

  co_await UnloadOldScenes();
  SetSlider(0.2f);
  co_await engine::EndOfFrame();
  if (m_loadSceneMidAction) {
    CallOnce(m_loadSceneMidAction, "[zub]加载场景中回调报错:{0}");
    co_await engine::EndOfFrame();
  }

  KV::Debugger::Log("加载新场景:{0}", next.size());
  std::vector<LoadingData> loads;
  for (const std::string& name : next) loads.push_back(StartLoad(name));
  // The slowest load decides: with progress at 0.9 and 0.6 the wait goes on. An empty list passes
  // at once.
  co_await engine::WaitUntil([&loads] {
    for (const LoadingData& record : loads)
      if (record.m_async->progress() < 0.9f) return false;
    return true;
  });
  KV::Debugger::Log("[zub]准备完成场景加载");
  SetSlider(0.5f);
  // In list order: the farm's objects are made before the UI's, which reach for the farm.
  for (LoadingData& record : loads) record.m_async->allowSceneActivation = true;
  co_await engine::WaitUntil([&next] {
    for (const std::string& name : next)
      if (!IsLoaded(name)) return false;
    return true;
  });

  if (!next.empty()) scenes.SetActiveScene(scenes.GetSceneByName(next.front()));
  KV::Debugger::Log("[zub]完成新场景加载:{0}", next.size());
  SetSlider(0.8f);
  co_await engine::WaitUntil([this] { return m_loading && m_loading->State() == LoadingState::Stay; });
  SetSlider(1.f);
  if (ChangeSceneLoading* loading = m_loading.get()) loading->StartOut();
  CallOnce(m_loadSceneFinish, "[zub]加载场景结束前,回调报错,{0}");
  if (m_asyncLoadSceneFinish) {
    // The callable stays in this block until the wait below ends. If it is a coroutine lambda, its
    // captures live in the callable and not in the routine's frame, so destroying it earlier would
    // leave the routine reading dead captures.
    auto makeRoutine = std::exchange(m_asyncLoadSceneFinish, nullptr);
    // Its own routine, so that a failure in it is logged and the change still completes.
    engine::RoutineHandle running;
    try {
      running = StartRoutine(makeRoutine());
    } catch (...) {
      KV::Debugger::LogError("[zub]加载场景结束前,回调报错,{0}", engine::Log::Describe(std::current_exception()));
    }
    co_await engine::WaitUntil([running] { return !running.running(); });
  }
  co_await engine::WaitUntil([this] { return m_loading && m_loading->State() == LoadingState::OutFinish; });

  KV::Debugger::Log("[zub]卸载loading场景");
  auto unload = scenes.UnloadSceneAsync(m_loadingSceneName);
  while (true) {
    KV::Debugger::Log("LoadingScene:progress:{0},isDone:{1}", unload->progress(), unload->isDone());
    if (unload->isDone()) break;
    co_await engine::NextFrame();
  }
  m_loading.Reset();
  KV::Debugger::Log("[zub]切换场景完成");
  // Done before m_finish runs: the level flow may start the next change from it.
  m_isChanging = false;
  CallOnce(m_finish, "[zub]加载场景结束,回调报错,{0}");
}
