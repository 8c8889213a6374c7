/*
 * Carries a feed sack along a pile or through tweens, then uses it up over a set time by hiding
 * layers of its heap. SetEating starts the countdown and switches per-frame updates on; Update
 * switches them off again once nothing is being eaten. When the time runs out the sack resets
 * itself, so whoever started the eating need not return it.
 */
#include "goods/Feed.h"

#include "goods/StackFollow.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

void Feed::SetUpdatePos(engine::Transform* targetTra, float offsetHeight, std::pair<int, int> offsetMsg) {
  m_targetTra = targetTra;
  m_followOffsetHeight = offsetHeight;
  m_followLerpSpeed = StackFollow::LerpSpeed(m_minLerpSpeed, m_maxLerpSpeed, offsetMsg.first, offsetMsg.second);
}

void Feed::Init() {
  // Stays 0 when the sack has no heap, which SetEating relies on to avoid dividing by zero.
  m_headCoumt = 0;
  if (FeedHeap* heap = m_feedHeap.get()) {
    heap->Init();
    m_headCoumt = heap->GetHeapCount();
  }
}

void Feed::SetReset() {
  // A sack handed back while still flying must not land (and start following) after it was handed
  // out again.
  engine::Tween::Kill(gameObject());
  m_targetTra.Reset();
  m_isFollow = false;
  m_isEating = false;
  if (FeedHeap* heap = m_feedHeap.get()) heap->SetReset();
  // Comes after the heap and flags are restored, so the callback sees a sack ready for reuse.
  InvokeResetCallBack();
}

void Feed::SetMove(const engine::Vec3& pos, MoveCallBack callBack) {
  engine::Tween::Move(transform(), pos, m_basketMoveTime).OnComplete(std::move(callBack));
}

void Feed::SetMoveLocal(const engine::Vec3& pos, MoveCallBack callBack) {
  engine::Tween::LocalMove(transform(), pos, m_basketMoveTime).OnComplete(std::move(callBack));
}

void Feed::SetEating(float eatTime) {
  m_eatTimeCount = eatTime;
  m_isEating = true;
  // Needed because Update disables itself on any frame without eating; without this the countdown
  // would never run.
  SetUpdateEnabled(true);
  // A sack without layers eats in one piece.
  m_eatSingleTime = m_headCoumt > 0 ? eatTime / static_cast<float>(m_headCoumt) : eatTime;
  // Holds the remaining time at which the next layer goes. With 4 layers over 2 seconds a layer
  // lasts 0.5, so this starts at 1.5 and steps down to 1.0, 0.5 and 0.
  m_eatTime = eatTime - m_eatSingleTime;
}

void Feed::SetHeapReduce() {
  bool isAllHide = false;
  // The flag the heap fills in is not used: the timer alone decides when eating ends.
  if (FeedHeap* heap = m_feedHeap.get()) heap->SetReduce(isAllHide);
}

void Feed::StepFollow(StackFollow::PileStep& step) {
  // Both conditions are needed: SetUpdatePos sets the anchor but not the flag, and a step for a
  // different anchor must leave this sack alone.
  if (!m_isFollow || m_targetTra.get() != &step.anchor()) return;
  const float f = StackFollow::Factor(m_isUseMinLerp, m_isUseMaxLerp, m_minLerpSpeed, m_maxLerpSpeed, m_followLerpSpeed);
  step.Move(transform(), m_followOffsetHeight, f);
}

void Feed::UpdateEating() {
  if (!m_isEating) return;
  m_eatTimeCount -= engine::Time::deltaTime();
  // Removes at most one layer per frame. After a long frame the rest follow one by one, unless the
  // time is up, when the reset below ends the meal at once.
  if (m_eatTime >= m_eatTimeCount) {
    SetHeapReduce();
    m_eatTime -= m_eatSingleTime;
  }
  if (m_eatTimeCount <= 0.f) {
    m_isEating = false;
    SetReset();
  }
}

void Feed::BeginFollow() { m_isFollow = true; }

void Feed::Update() {
  if (!m_isEating) {
    // Carried, on a belt, in a store or in the pool: nothing of its own to do until it eats.
    SetUpdateEnabled(false);
    return;
  }
  UpdateEating();
}

void Feed::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_feedHeap", m_feedHeap);
  engine::Field(v, "m_basketMoveTime", m_basketMoveTime);
  engine::Field(v, "m_minLerpSpeed", m_minLerpSpeed);
  engine::Field(v, "m_maxLerpSpeed", m_maxLerpSpeed);
  engine::Field(v, "m_isUseMinLerp", m_isUseMinLerp);
  engine::Field(v, "m_isUseMaxLerp", m_isUseMaxLerp);
  engine::Field(v, "m_itemThickness", m_itemThickness);
}
