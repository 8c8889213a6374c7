#include "app/play/Moments.h"

#include <algorithm>
#include <fstream>

#include "core/ui/UIGamePlaying.h"
#include "core/ui/UIGameWin.h"
#include "core/ui/UISettings.h"
#include "guide/FirstLoopGuide.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace {
// The loading scene of the game's scene change.
constexpr const char* kLoadingScene = "GameLoading";
// Goods that make "goods on their way": a few sacks, eggs, boxes or coins out at once.
constexpr int kGoodsInFlight = 4;
// The loading bar is worth a picture once it is well under way.
constexpr float kLoadingShown = 0.3f;
constexpr std::size_t kPlay = 2, kSettings = 4, kComplete = 5, kWin = 6;

// How far the loading screen's bar has come; negative while no loading screen shows.
float LoadingProgress() {
  const engine::Scene* loading = engine::SceneManager::Get().GetSceneByName(kLoadingScene);
  if (!loading || !loading->isLoaded()) return -1.f;
  for (engine::GameObject* root : loading->GetRootGameObjects())
    for (engine::Slider* bar : root->GetComponentsInChildren<engine::Slider>())
      if (bar->isActiveAndEnabled()) return bar->normalizedValue();
  return 0.f;
}
// Seconds of play before the farm is worth a picture (the farmer has started his round).
constexpr double kPlaySeconds = 8.0;

bool Celebrating() {
  for (const UIGamePlaying* panel : engine::SceneManager::Get().FindObjectsOfType<UIGamePlaying>())
    if (panel->Celebrating()) return true;
  return false;
}

bool WinPanelShown() {
  for (const UIGameWin* win : engine::SceneManager::Get().FindObjectsOfType<UIGameWin>())
    if (win->IsShow()) return true;
  return false;
}

std::string PathOf(const engine::Transform& t) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* at = t.parent(); at; at = at->parent()) path = at->gameObject().name() + "/" + path;
  return path;
}
}  // namespace

bool Moments::AllWritten() const { return std::all_of(written_.begin(), written_.end(), [](bool w) { return w; }); }

std::vector<std::string> Moments::ShownWidgets() {
  std::vector<std::string> names;
  for (const engine::Selectable* widget : engine::SceneManager::Get().FindObjectsOfType<engine::Selectable>())
    if (widget->isActiveAndEnabled()) names.push_back(PathOf(widget->transform()));
  std::sort(names.begin(), names.end());
  return names;
}

void Moments::WriteWidgets(const std::filesystem::path& file, bool guideParts) const {
  std::ofstream out(file);
  for (const std::string& name : ShownWidgets()) out << name << "\n";
  const FirstLoopGuide* guide = guideParts ? guide_.get() : nullptr;
  if (!guide) return;
  for (const engine::Transform* part : {guide->m_arrowTra.get(), guide->m_markerTra.get()})
    if (part && part->gameObject().activeInHierarchy()) out << PathOf(*part) << "\n";
}

FirstLoopGuide* Moments::Guide() {
  if (!guide_.get()) guide_ = engine::Ref<FirstLoopGuide>(engine::SceneManager::Get().FindObjectOfType<FirstLoopGuide>());
  return guide_.get();
}

void Moments::Hold(std::size_t moment, bool holds, int frames) {
  held_[moment] = holds ? held_[moment] + 1 : 0;
  if (held_[moment] >= frames) due_[moment] = true;
}

UISettings* Moments::Settings() {
  if (!settings_.get()) settings_ = engine::Ref<UISettings>(engine::SceneManager::Get().FindObjectOfType<UISettings>());
  return settings_.get();
}

void Moments::Written(std::size_t moment) {
  if (moment == kSettings)
    if (UISettings* panel = Settings()) panel->Close();
}

void Moments::Look(double gameTime) {
  view_.Look(sight_);
  // The farm comes up behind the loading screen, which covers it until the bar is full.
  Hold(0, LoadingProgress() >= kLoadingShown, 1);
  // Short: a player (and the built-in one) presses start soon after it shows.
  Hold(1, sight_.farmUp && !sight_.startButtons.empty(), 2);
  const bool playing = sight_.farmUp && sight_.startButtons.empty();
  if (!playing) playSince_ = -1.0;
  else if (playSince_ < 0.0) playSince_ = gameTime;
  Hold(kPlay, playing && gameTime - playSince_ >= kPlaySeconds && view_.GoodsInFlight() >= kGoodsInFlight, 1);
  Hold(3, sight_.chickenPanelOpen || sight_.workerPanelOpen, 20);
  // Once the farm was seen in play, the settings panel is opened for its picture.
  if (written_[kPlay] && !written_[kSettings] && playing)
    if (UISettings* panel = Settings()) {
      if (!panel->IsOpen()) panel->Open();
      Hold(kSettings, panel->IsOpen(), 10);
    }
  // The built-in player moves on at once: these hold only a few frames before the loading screen
  // of the next farm covers them.
  const bool loading = LoadingProgress() >= 0.f;
  Hold(kComplete, Celebrating() && !loading, 2);
  Hold(kWin, WinPanelShown() && !loading, 3);
  // The guide's step once its marker has shown a moment.
  const FirstLoopGuide* guide = playing ? Guide() : nullptr;
  const bool pointing = guide && guide->Pointing() && guide->m_markerTra.get() &&
                        guide->m_markerTra->gameObject().activeInHierarchy();
  for (std::size_t i = kFirstGuideMoment; i < kNames.size(); ++i)
    Hold(i, pointing && static_cast<std::size_t>(guide->Step()) == i - kFirstGuideMoment, 12);
}
