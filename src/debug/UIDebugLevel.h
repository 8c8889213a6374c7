#pragma once
// The debug level picker: the current level's name and one entry per level of the level table,
// stacked downwards from where the entry template stands, m_itemSpacing apart.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/ui/Text.h"

class UIDebugLevelItem;

class UIDebugLevel : public engine::Component {
 public:
  engine::Ref<engine::Transform> m_levelParent;  // holds the entries
  engine::Ref<UIDebugLevelItem> m_levelItem;     // the entry template
  engine::Ref<engine::Text> m_curLevelName;
  float m_itemSpacing = 12.f;  // canvas units between two entries

  std::string TypeName() const override { return "UIDebugLevel"; }

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};
