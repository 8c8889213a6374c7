#pragma once
// The chicken upgrade panel: every upgrade button among its children.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class UIUpgradeBtnBase;

class UIUpgrade_Chicken : public engine::Component {
 public:
  std::vector<engine::Ref<UIUpgradeBtnBase>> m_btnBaseList;

  std::string TypeName() const override { return "UIUpgrade_Chicken"; }

  // Initialises and lists every button below the panel, in child order.
  void Init();
  // Refreshes every listed button.
  void OnShow();
};
