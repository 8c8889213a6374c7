#pragma once
// One entry of the debug level list: picking it makes its level the record's current level and
// loads it (saved with the next save, not now). A load that is refused changes nothing.
#include <cstdint>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UIDebugLevelItem : public engine::Component {
 public:
  engine::Ref<engine::Button> m_btn;  // editor-set
  engine::Ref<engine::Text> m_txt;    // editor-set
  std::int32_t m_levelid = 0;         // set by the list

  std::string TypeName() const override { return "UIDebugLevelItem"; }

  void OnLevelSelected();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
