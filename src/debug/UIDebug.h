#pragma once
// The debug button and its panel: offered during the preparation phase only; the button opens
// and closes the panel. A developer control: the player's build does not show it.
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Button.h"

class UIDebug : public UIBasePanel {
 public:
  engine::Ref<engine::GameObject> m_debugPanel;  // editor-set
  engine::Ref<engine::Button> m_debugBtn;        // editor-set

  std::string TypeName() const override { return "UIDebug"; }

  void OnToggleDebugPanel();
  void ShowDebugPanel();
  void HideDebugPanel();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
