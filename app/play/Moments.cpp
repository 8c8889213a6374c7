#include "app/play/Moments.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"

namespace {
// The loading scene of the game's scene change.
constexpr const char* kLoadingScene = "GameLoading";
// Goods that make "goods on their way": a few sacks, eggs, boxes or coins out at once.
constexpr int kGoodsInFlight = 4;
// The loading bar is worth a picture once it is well under way.
constexpr float kLoadingShown = 0.3f;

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
}  // namespace

bool Moments::AllWritten() const { return std::all_of(written_.begin(), written_.end(), [](bool w) { return w; }); }

void Moments::Hold(std::size_t moment, bool holds, int frames) {
  held_[moment] = holds ? held_[moment] + 1 : 0;
  if (held_[moment] >= frames) due_[moment] = true;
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
  Hold(2, playing && gameTime - playSince_ >= kPlaySeconds && view_.GoodsInFlight() >= kGoodsInFlight, 1);
  Hold(3, sight_.chickenPanelOpen || sight_.workerPanelOpen, 20);
}
