#pragma once
// Replaces every loaded scene by a new set behind the loading screen "GameLoading": the loading
// scene is loaded first and unloaded last, so something is always shown. Kept objects ("_AppObject",
// the services) are in no scene and stay.
//
// One change runs at a time: StartChange refuses while one runs, so a caller sets the callback
// slots only while IsChanging() is false (the running change would call them). The callbacks are
// one-shot: each is taken out of its slot before it is called, so a callback may set the slot
// again (or start the next change from m_finish) without losing what it set. A failing callback is
// logged and the change goes on. A scene that cannot be loaded stops the change at that step: it
// never finishes and m_finish is not called.
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "runtime/singleton/MonoSingleton.h"

class ChangeSceneLoading;

class SceneChangeController : public KV::MonoSingleton<SceneChangeController> {
 public:
  using CallBack = std::function<void()>;

  static constexpr const char* kLoadingSceneName = "GameLoading";

  std::string TypeName() const override { return "SceneChangeController"; }

  // Starts the change to `next` (the first becomes the active scene) and returns at once; false,
  // with a warning, while another change runs.
  bool StartChange(std::vector<std::string> next);
  // The change routine itself.
  engine::Routine LoadScene(std::vector<std::string> next);
  // A change started and not finished yet.
  bool IsChanging() const { return m_isChanging; }

  std::string m_loadingSceneName = kLoadingSceneName;
  // After the old scenes are gone, before the new ones are asked for.
  CallBack m_loadSceneMidAction;
  // When the new scenes are active, as the loading screen starts to play out.
  CallBack m_loadSceneFinish;
  // Run to its end at the same point, after m_loadSceneFinish.
  std::function<engine::Routine()> m_asyncLoadSceneFinish;
  // Once the change is complete and the loading scene is gone.
  CallBack m_finish;

 private:
  // Takes the callback out of its slot, then calls it; a failure is logged with `errorFormat`.
  static void CallOnce(CallBack& slot, const char* errorFormat);
  void SetSlider(float value);
  engine::Routine LoadLoadingScene();
  engine::Routine UnloadOldScenes();

  bool m_isChanging = false;
  engine::Ref<ChangeSceneLoading> m_loading;
};
