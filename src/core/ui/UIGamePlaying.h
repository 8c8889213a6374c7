#pragma once
// The playing panel: shown during play; forces a win or a loss, and adds or takes coins (a
// tester's shortcut that works on the saved coin item directly).
#include <cstdint>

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

  std::string TypeName() const override { return "UIGamePlaying"; }

  void Win();
  void Lose();
  void OnAddCoin();
  // Nothing happens when fewer coins are held.
  void OnReduceCoin();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
