#pragma once
// The win panel: moves on to the next level. After the last farm there is none: the same farm
// comes back, and the panel says that every farm is done (its button: "Play again").
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UIGameWin : public UIBasePanel {
 public:
  static constexpr const char* kNextFarmText = "On to the next farm.";
  static constexpr const char* kAllDoneText = "Every farm is done!";
  static constexpr const char* kNextText = "Next";
  static constexpr const char* kAgainText = "Play again";

  engine::Ref<engine::Button> m_nextBtn;
  engine::Ref<engine::Text> m_bodyTxt;  // optional: what comes next

  std::string TypeName() const override { return "UIGameWin"; }

  void NextLevel();
  // The level being played is the table's last.
  static bool OnLastLevel();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;

 protected:
  void OnShowed(IEvent* evt) override;
};
