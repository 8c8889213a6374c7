#pragma once
// The shop panel: shown on entering the shop, over the preparation panel (which stays shown);
// closing it returns to the preparation state.
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Button.h"

class UIGameShop : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_closeBtn;

  std::string TypeName() const override { return "UIGameShop"; }

  void CloseShop();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
