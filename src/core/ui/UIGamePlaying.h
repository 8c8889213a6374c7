#pragma once
// The playing panel: shown during play. Its win button moves on to the win panel; a player sees it
// once the farm is complete (every area open), and from then on whenever this farm is up. The
// moment the last area opens is celebrated (FarmCelebration). Lose and the coin buttons (a tester's shortcut that works on the saved coin item
// directly) are developer controls: they show only in the developer's build.
#include <cstdint>

#include "core/ui/FarmCelebration.h"
#include "core/ui/FarmCompletion.h"
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Button.h"

class UIGamePlaying : public UIBasePanel {
 public:
  static constexpr std::int32_t kAddCoin = 2000;
  static constexpr std::int32_t kReduceCoin = 500;

  engine::Ref<engine::Button> m_winBtn;
  engine::Ref<engine::Button> m_loseBtn;
  engine::Ref<engine::Button> m_addCoinBtn;
  engine::Ref<engine::Button> m_reduceCoinBtn;
  engine::Ref<engine::GameObject> m_completeBanner;  // shown while the completion is celebrated

  std::string TypeName() const override { return "UIGamePlaying"; }

  void Win();
  void Lose();
  void OnAddCoin();
  // Nothing happens when fewer coins are held.
  void OnReduceCoin();

  bool FarmComplete() const { return m_completion.complete(); }
  bool Celebrating() const { return m_celebration.running(); }

  void Start() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

 protected:
  void OnShowed(IEvent* evt) override;

 private:
  void ShowControls();

  FarmCompletion m_completion;
  bool m_shownComplete = false;  // what the buttons show
  FarmCelebration m_celebration;
};
