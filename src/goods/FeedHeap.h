#pragma once
// The visible layers of a feed sack, eaten away from the top.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

class FeedHeap : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_topObj;     // editor-set
  engine::Ref<engine::GameObject> m_middleObj;  // editor-set
  engine::Ref<engine::GameObject> m_downObj;    // editor-set
  std::vector<engine::Ref<engine::GameObject>> m_objList;  // top, middle, down

  std::string TypeName() const override { return "FeedHeap"; }

  // The layer list, top first.
  void Init();
  int GetHeapCount() const { return static_cast<int>(m_objList.size()); }
  // Hides the first layer still shown (top, middle, down); `isAllHide` is true when none was shown.
  void SetReduce(bool& isAllHide);
  // Every layer shown again.
  void SetReset();

  void reflect(engine::FieldVisitor& v) override;
};
