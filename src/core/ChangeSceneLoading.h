#pragma once
// The loading screen of "GameLoading": it plays in (fully in two frames after StartIn), stays while
// the scenes change behind it, shows the change's progress on its slider, and plays out once the
// slider is full.
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Slider.h"

class ChangeSceneLoading : public engine::Component {
 public:
  enum class ELoadingSceneState {
    None = 0,
    StartIn = 1,
    In = 2,  // not entered: the screen is in at once
    InFinish = 3,
    Stay = 4,
    StartOut = 5,
    Outing = 6,  // not entered: the screen is out at once
    OutFinish = 7,
  };

  std::string TypeName() const override { return "ChangeSceneLoading"; }

  void StartIn() { m_loadingSceneState = ELoadingSceneState::StartIn; }
  void StartOut() { m_loadingSceneState = ELoadingSceneState::StartOut; }
  void SetSliderValue(float v);
  ELoadingSceneState State() const { return m_loadingSceneState; }

  void Awake() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

  engine::Ref<engine::Slider> m_loadSlider;
  ELoadingSceneState m_loadingSceneState = ELoadingSceneState::None;
};

constexpr std::string_view ToString(ChangeSceneLoading::ELoadingSceneState state) {
  using S = ChangeSceneLoading::ELoadingSceneState;
  switch (state) {
    case S::None: return "None";
    case S::StartIn: return "StartIn";
    case S::In: return "In";
    case S::InFinish: return "InFinish";
    case S::Stay: return "Stay";
    case S::StartOut: return "StartOut";
    case S::Outing: return "Outing";
    case S::OutFinish: return "OutFinish";
  }
  return "";
}

template <>
struct engine::EnumNames<ChangeSceneLoading::ELoadingSceneState> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"None",     "StartIn", "In",     "InFinish",
                                                "Stay",     "StartOut", "Outing", "OutFinish"};
    return names;
  }
};
