/*
 * Switches the chicken house between its level models and runs its effects as the rack asks. Init
 * comes first, since it finds the animator that SetPlayBigAnim needs.
 */
#include "farm/rack/AreaRackHouse.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"

void AreaRackHouse::Init(int level) {
  m_houseAnim = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
  // Passes false so that start-up does not play the upgrade effect.
  SetLevelShow(level, false);
  SetShowSleepFx(false);
}

void AreaRackHouse::SetLevelShow(int level, bool isUpgrade) {
  for (const AreaRackHouseData& data : m_houseDataList)
    if (engine::GameObject* model = data.m_houseObj.get()) model->SetActive(data.HouseLevel() == level);
  if (!isUpgrade) return;
  if (engine::ParticleEffect* fx = m_upgradeFx.get()) fx->Play();
}

// The result points into m_houseDataList and holds only until that list changes; the rack copies
// it at once.
const std::vector<engine::Ref<engine::Transform>>* AreaRackHouse::GetChickenTraList(int level) const {
  for (const AreaRackHouseData& data : m_houseDataList)
    if (data.HouseLevel() == level) return &data.ChickenTraList();
  // The rack takes null as a level without places and puts no chickens there.
  return nullptr;
}

void AreaRackHouse::SetShowSleepFx(bool isShow) {
  if (engine::GameObject* fx = m_sleepFxObj.get()) fx->SetActive(isShow);
}

void AreaRackHouse::SetPlayEggFx() {
  if (engine::ParticleEffect* fx = m_createEggFx.get()) fx->Play();
}

void AreaRackHouse::SetPlayBigAnim() {
  if (engine::Animator* anim = m_houseAnim.get()) anim->Play("Big");
}

void AreaRackHouse::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_houseDataList", m_houseDataList);
  engine::Field(v, "m_sleepFxObj", m_sleepFxObj);
  engine::Field(v, "m_upgradeFx", m_upgradeFx);
  engine::Field(v, "m_createEggFx", m_createEggFx);
}
