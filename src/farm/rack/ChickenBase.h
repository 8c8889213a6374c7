#pragma once
// A pooled chicken: one model per chicken type, of which the one of ChickenLevel is shown, and the
// animator below that model, whose integer "State" follows the rack's chicken state.
#include <cstdint>
#include <vector>

#include "farm/rack/ChickenBaseData.h"
#include "farm/rack/EChickenState.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "runtime/pool/IPoolObj.h"

namespace engine {
class Animator;
}

class ChickenBase : public engine::Component, public IPoolObj {
 public:
  std::vector<ChickenBaseData> m_chickenDataList;  // editor-set, one entry per type
  engine::Ref<engine::Animator> m_anim;            // the animator of the model shown

 private:
  std::int32_t m_chickenLevel = 1;  // ChickenLevel

 public:
  EChickenState m_nowState = EChickenState::None;

  std::string TypeName() const override { return "ChickenBase"; }

  std::int32_t ChickenLevel() const { return m_chickenLevel; }

  // On creation by the pool: every model hidden.
  void Init() override;
  // Back to state None, then back to the pool.
  void SetReset() override;
  // Shows the model of that type only and takes its animator. A type without a model hides all of
  // them and keeps ChickenLevel.
  void SetLevelShow(int level);
  // Takes the state (when it differs, or always with isForceChange) and sets the animator.
  void ChangeState(EChickenState state, bool isForceChange = false);

  void reflect(engine::FieldVisitor& v) override;
};
