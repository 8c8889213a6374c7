#pragma once
// The debug panel's actions: force a win or a loss, add coins straight to the saved bag, show the
// frame-rate read-out, flip every camera between the full screen and a m_screenW : m_screenH frame,
// and switch the on-screen joystick off and on again.
#include <cstdint>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

class UIDebugPlaying : public engine::Component {
 public:
  static constexpr std::int32_t kAddCoin = 1000;

  engine::Ref<engine::Button> m_winBtn;
  engine::Ref<engine::Button> m_loseBtn;
  engine::Ref<engine::Button> m_addCoinBtn;
  engine::Ref<engine::Toggle> m_showInfoTog;
  engine::Ref<engine::Toggle> m_screenScaleTog;
  engine::Ref<engine::Toggle> m_joystickTog;
  float m_screenW = 4.f;
  float m_screenH = 5.f;

  std::string TypeName() const override { return "UIDebugPlaying"; }

  void OnGameWin();
  void OnGameLose();
  // Bypasses the currency manager: the money display follows through the item event.
  void OnAddCoin();
  void OnShowInfo(bool isOn);
  // Each change flips every camera, whatever the toggle shows.
  void OnScreenScaleChanged(bool isOn);
  // Off: detaches the stick from the input and hides it; on: shows it and attaches it again.
  void OnJoyStickChanged(bool isOn);

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
