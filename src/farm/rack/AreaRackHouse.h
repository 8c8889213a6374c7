#pragma once
// The chicken house below a rack: a model per house level and the sleep, laying, upgrade and
// "Big" effects. Each effect is skipped when it is not set.
#include <vector>

#include "farm/rack/AreaRackHouseData.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace engine {
class Animator;
class ParticleEffect;
}  // namespace engine

class AreaRackHouse : public engine::Component {
 public:
  std::vector<AreaRackHouseData> m_houseDataList;      // editor-set
  engine::Ref<engine::GameObject> m_sleepFxObj;        // editor-set: shown while the chickens rest
  engine::Ref<engine::ParticleEffect> m_upgradeFx;     // editor-set
  engine::Ref<engine::ParticleEffect> m_createEggFx;   // editor-set
  engine::Ref<engine::Animator> m_houseAnim;           // the animator on this object, found by Init

  std::string TypeName() const override { return "AreaRackHouse"; }

  // Takes the animator, shows `level`, hides the sleep effect.
  void Init(int level);
  // Each level's model is active exactly when its level is `level`; with isUpgrade, m_upgradeFx plays.
  void SetLevelShow(int level, bool isUpgrade);
  // The chicken places of the first house level with that level, or nullptr.
  const std::vector<engine::Ref<engine::Transform>>* GetChickenTraList(int level) const;
  void SetShowSleepFx(bool isShow);
  void SetPlayEggFx();
  // The animator plays the state "Big".
  void SetPlayBigAnim();

  void reflect(engine::FieldVisitor& v) override;
  // Load-time check of content (its definition: src/farm/checks/, beside the others).
  void Validate(engine::ContentCheck& check) override;
};
