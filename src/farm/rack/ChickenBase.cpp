/*
 * Shows one model and drives its animator. SetLevelShow stores the animator that later ChangeState
 * calls set, and SetReset drops the state before the reset callback runs.
 */
#include "farm/rack/ChickenBase.h"

#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"

void ChickenBase::Init() {
  for (const ChickenBaseData& data : m_chickenDataList)
    if (engine::GameObject* model = data.ChickenObj()) model->SetActive(false);
}

void ChickenBase::SetReset() {
  if (m_nowState != EChickenState::None) ChangeState(EChickenState::None);
  InvokeResetCallBack();
}

void ChickenBase::SetLevelShow(int level) {
  // When two entries share a level only the first is shown; the loop still runs on to hide the
  // rest.
  bool found = false;
  for (const ChickenBaseData& data : m_chickenDataList) {
    engine::GameObject* model = data.ChickenObj();
    const bool isLevel = !found && data.ChickenLevel() == level;
    if (model) model->SetActive(isLevel);
    if (!isLevel) continue;
    found = true;
    m_chickenLevel = level;
    m_anim = engine::Ref<engine::Animator>(model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr);
  }
}

void ChickenBase::ChangeState(EChickenState state, bool isForceChange) {
  // After SetLevelShow has swapped the animator, an unchanged state reaches the new one only with
  // isForceChange.
  if (state == m_nowState && !isForceChange) return;
  m_nowState = state;
  if (state == EChickenState::None) return;
  if (engine::Animator* anim = m_anim.get()) anim->SetInteger("State", static_cast<int>(state) - 1);
}

void ChickenBase::reflect(engine::FieldVisitor& v) { engine::Field(v, "m_chickenDataList", m_chickenDataList); }
