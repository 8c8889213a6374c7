#pragma once
// The preparation panel: shown while the game prepares a level; starts play or opens the shop.
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Button.h"

class UIGamePrepare : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_startBtn;
  engine::Ref<engine::Button> m_shopBtn;

  std::string TypeName() const override { return "UIGamePrepare"; }

  void StartGame();
  void OpenShop();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
