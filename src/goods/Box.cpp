/*
 * Keeps a count of filled slots and shows one egg display per filled slot, while tweens or the
 * carrier's pile steps move the box itself. Init has to come before filling and before the first
 * SetReset, because it corrects the slot count and records the scale and rotation that SetReset
 * restores. Flights report their end through a callback, and SetReset cancels them.
 */
#include "goods/Box.h"

#include "goods/EggBase.h"
#include "goods/StackFollow.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

// Only records the anchor, the height and a speed worked out once from the pair. The box stays put
// until m_isFollow is set as well.
void Box::SetUpdatePos(engine::Transform* targetTra, float offsetHeight, std::pair<int, int> offsetMsg) {
  m_targetTra = targetTra;
  m_followOffsetHeight = offsetHeight;
  m_followLerpSpeed = StackFollow::LerpSpeed(m_minLerpSpeed, m_maxLerpSpeed, offsetMsg.first, offsetMsg.second);
}

void Box::Init() {
  // Must come before the reserve below: a negative count cast to size_t would ask for an enormous
  // list.
  if (m_maxPutCount <= 0) {
    engine::Log::Error(kBadMaxPutCountMessage);
    m_maxPutCount = 1;
  }
  m_originScale = transform().localScale();
  m_originRotation = transform().rotation();
  // Made once with the pool, so filling the box in play never grows the list.
  eggList.reserve(static_cast<std::size_t>(m_maxPutCount));
}

void Box::SetReset() {
  // A box handed back mid-flight must not land (and hand itself over) after it was handed out again.
  engine::Tween::Kill(gameObject());
  m_isFollow = false;
  m_targetTra.Reset();
  m_nowPutCount = 0;
  transform().setLocalScale(m_originScale);
  transform().setRotation(m_originRotation);
  // Hides displays only. eggList is left alone, so its entries outlive the reset and m_nowPutCount
  // alone says how many belong to the current filling.
  for (int slot = 0; slot < m_maxPutCount; ++slot)
    if (EggBase* egg = SlotEgg(slot)) egg->gameObject().SetActive(false);
  // Runs last, so the callback meets a box that is already emptied and restored.
  InvokeResetCallBack();
}

void Box::SetMove(const engine::Vec3& pos, MoveCallBack callBack, bool smaller) {
  const float duration = smaller ? m_basketMoveTruckTime : m_basketMoveTime;
  // Shares its duration with the move, so shrinking and flight end together.
  if (smaller) engine::Tween::Scale(transform(), engine::Vec3(0.f), duration);
  engine::Tween::Move(transform(), pos, duration).OnComplete(std::move(callBack));
}

void Box::SetMoveLocal(const engine::Vec3& pos, MoveCallBack callBack) {
  engine::Tween::LocalMove(transform(), pos, m_basketMoveTime).OnComplete(std::move(callBack));
}

bool Box::AddEgg(int eggLevel) {
  if (BoxIsFull()) return false;
  ++m_nowPutCount;
  const int slot = m_nowPutCount - 1;
  // May be null when the slot has no display. The egg is still counted and a null entry stored,
  // which keeps list positions equal to slot numbers.
  EggBase* egg = SlotEgg(slot);
  if (egg) {
    egg->gameObject().SetActive(true);
    egg->SetLevelShow(eggLevel);
    egg->EggLevel(eggLevel);
  }
  // The list grows but never shrinks: a box that once held 6 eggs and is refilled with 2 still has
  // 6 entries, the first 2 overwritten.
  if (eggList.size() < static_cast<std::size_t>(m_nowPutCount)) eggList.resize(static_cast<std::size_t>(m_nowPutCount));
  eggList[static_cast<std::size_t>(slot)] = engine::Ref<EggBase>(egg);
  return true;
}

engine::Vec3 Box::GetLastPos() const {
  // Slots count from 0, so with 3 eggs in slots 0 to 2 the count itself, 3, names the next free
  // slot. A missing display falls back to the box's own position.
  if (const EggBase* egg = SlotEgg(m_nowPutCount)) return egg->transform().position();
  return transform().position();
}

void Box::ResetRotation() { transform().setRotation(m_originRotation); }

void Box::StepFollow(StackFollow::PileStep& step) {
  // A step for another pile's anchor is ignored, so only the pile this box was assigned to can
  // move it.
  if (!m_isFollow || m_targetTra.get() != &step.anchor()) return;
  const float f = StackFollow::Factor(m_isUseMinLerp, m_isUseMaxLerp, m_minLerpSpeed, m_maxLerpSpeed, m_followLerpSpeed);
  step.Move(transform(), m_followOffsetHeight, f);
}

EggBase* Box::SlotEgg(int slot) const {
  if (slot < 0 || slot >= transform().childCount()) return nullptr;
  const engine::Transform* slotNode = transform().GetChild(slot);
  if (!slotNode || slotNode->childCount() == 0) return nullptr;
  return slotNode->GetChild(0)->gameObject().GetComponent<EggBase>();
}

void Box::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_basketMoveTime", m_basketMoveTime);
  engine::Field(v, "m_basketMoveTruckTime", m_basketMoveTruckTime);
  engine::Field(v, "m_minLerpSpeed", m_minLerpSpeed);
  engine::Field(v, "m_maxLerpSpeed", m_maxLerpSpeed);
  engine::Field(v, "m_isUseMinLerp", m_isUseMinLerp);
  engine::Field(v, "m_isUseMaxLerp", m_isUseMaxLerp);
  engine::Field(v, "m_itemThickness", m_itemThickness);
  engine::Field(v, "m_useBoxPrice", m_useBoxPrice);
  engine::Field(v, "m_maxPutCount", m_maxPutCount);
}
