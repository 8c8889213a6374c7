#pragma once
// An upgrade station: unlockable like any area; once open, standing in its panel zone shows the
// chicken or the worker upgrade panel (EventName::ShowUpgradeChickenUI / ShowUpgradeWorkerUI).
// Every handler acts only for the farmer ("Player").
#include "farm/areas/AreaUnlockBase.h"
#include "farm/areas/EUpgradeType.h"
#include "farm/areas/TriggerCallBack.h"

namespace engine {
class ParticleEffect;
}

class AreaUpgrade_Unlock : public AreaUnlockBase {
 public:
  EUpgradeType m_upgradeType = EUpgradeType::Upgrade_Chicken;
  engine::Ref<TriggerCallBack> m_unlockTCB;       // the price plate
  engine::Ref<TriggerCallBack> m_showUpgradeTCB;  // the zone in which the panel is open
  engine::Ref<engine::ParticleEffect> m_enterFx;  // optional: played when the farmer enters that zone

  std::string TypeName() const override { return "AreaUpgrade_Unlock"; }

  // InitTrigger, then InitUnlockState without a callback.
  void Init();
  void InitTrigger();
  // Opens (true) or closes the panel of this station's type.
  void SetShowEvent(bool isShow);

  void reflect(engine::FieldVisitor& v) override;
};
