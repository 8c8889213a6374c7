#pragma once
// The win panel: moves on to the next level.
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Button.h"

class UIGameWin : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_nextBtn;

  std::string TypeName() const override { return "UIGameWin"; }

  void NextLevel();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
