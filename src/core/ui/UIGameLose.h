#pragma once
// The lose panel: plays the level again.
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Button.h"

class UIGameLose : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_restartBtn;

  std::string TypeName() const override { return "UIGameLose"; }

  void RestartLevel();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
