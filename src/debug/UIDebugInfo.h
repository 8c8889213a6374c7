#pragma once
// The frame-rate read-out: the average frame rate since the application started (frames over
// seconds), shown while its panel is open. The debug toggle opens and closes it (Debug_Info).
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Text.h"

class UIDebugInfo : public UIBasePanel {
 public:
  engine::Ref<engine::Text> m_fpsTxt;  // editor-set
  float m_fps = 0.f;

  std::string TypeName() const override { return "UIDebugInfo"; }

  // Listener of Debug_Info: parameter 1 (bool) shows or hides the panel.
  bool ToggleInfo(IEvent& evt);

  void Start() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
};
