/*
 * Runs one tween per flight on a pooled icon. Both kinds of flight end in SetReset, which kills
 * what still runs on the object before it calls the pool's callback.
 */
#include "economy/UIFly.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "runtime/util/Format.h"

void UIFly::Init() {
  if (m_isInit) return;
  m_isInit = true;
  m_showTx = gameObject().GetComponentInChildren<engine::Text>(true);
}

void UIFly::SetReset() {
  engine::Tween::Kill(gameObject());
  InvokeResetCallBack();
}

void UIFly::SetFlyToTarget(const engine::Vec3& endPos) {
  const float duration = engine::Random::Range(m_minMoneyFlyTime, m_maxMoneyFlyTime);
  const float height = engine::Random::Range(m_minMoneyFlyHeight, m_maxMoneyFlyHeight);
  engine::Ref<UIFly> self(this);
  // The callback holds a Ref and not the bare pointer, so if the icon is gone when the jump ends,
  // it finds null and does nothing.
  engine::Tween::LocalJump(transform(), endPos, height, 1, duration).SetEase(m_ease).OnComplete([self] {
    if (UIFly* fly = self.get()) fly->SetReset();
  });
}

void UIFly::SetFlyToUp(int cost) {
  SetTx(cost);
  engine::Ref<UIFly> self(this);
  // The end is worked out from where the icon stands at the call, so it must be placed first: from
  // y = 200 with m_flyHeight 10 it rises to 210.
  engine::Tween::MoveY(transform(), transform().position().y + m_flyHeight, m_costFlyTime)
      .SetEase(m_ease)
      .OnComplete([self] {
        if (UIFly* fly = self.get()) fly->SetReset();
      });
}

void UIFly::SetTx(int cost) {
  // Only {0} is replaced and the dollar sign is literal: 25 shows as $25.
  if (engine::Text* text = m_showTx.get()) text->setText(KV::Format("${0}", cost));
}

void UIFly::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_costFlyTime", m_costFlyTime);
  engine::Field(v, "m_minMoneyFlyTime", m_minMoneyFlyTime);
  engine::Field(v, "m_maxMoneyFlyTime", m_maxMoneyFlyTime);
  engine::Field(v, "m_flyHeight", m_flyHeight);
  engine::Field(v, "m_minMoneyFlyHeight", m_minMoneyFlyHeight);
  engine::Field(v, "m_maxMoneyFlyHeight", m_maxMoneyFlyHeight);
  engine::Field(v, "m_ease", m_ease);
}
