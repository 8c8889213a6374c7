/*
 * Moves a pooled coin by chained tweens and reports when its turn is over. Flight to the farmer
 * and direct collection both finish in SetReset, which cancels tweens, restores the scale and
 * tells first the thrower, then the pool. Only SetCollect adds gold. SetReset leaves m_moneyValue
 * as it is, so a reused coin keeps its last price until SetPrice is called.
 */
#include "goods/EggMoney.h"

#include <utility>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "core/GameMgr.h"
#include "economy/GoldMgr.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"

namespace {

float RandomIn(const engine::Vec2& range) { return engine::Random::Range(range.x, range.y); }

}  // namespace

void EggMoney::Init() { m_initScale = transform().localScale(); }

void EggMoney::SetReset() {
  // The floor spin and any flight end with the coin's turn on the farm.
  engine::Tween::Kill(gameObject());
  transform().setLocalScale(m_initScale);
  if (ReturnCallBack) {
    // Taken out and cleared before the call, so the callback runs once even if it leads back here,
    // and a new one it installs is not wiped. The explicit nullptr matters because a moved-from
    // std::function has an unspecified state.
    auto told = std::move(ReturnCallBack);
    ReturnCallBack = nullptr;
    told();
  }
  InvokeResetCallBack();
}

void EggMoney::SetMoveToQueue(const engine::Vec3& pos, MoveCallBack callBack) {
  engine::Tween::Jump(transform(), pos, m_jumpQueueHeight, 1, m_moveToQueueTime).OnComplete(std::move(callBack));
}

void EggMoney::SetMoveToPlayer(MoveCallBack callBack) {
  // Height and time are drawn separately for each coin, so coins collected together spread out. A
  // draw of 1.5 and 0.4 lifts the coin 1.5 units in 0.4 seconds while it scales over the same
  // time.
  const float height = RandomIn(m_moveToHighestRandomHeight);
  const float riseTime = RandomIn(m_moveToHighestRanodomTime);
  engine::Tween::Scale(transform(), m_moveToHighestScale, riseTime);
  const engine::Vec3 top = transform().position() + engine::math::Up * height;
  engine::Tween::Move(transform(), top, riseTime).OnComplete([this, callBack = std::move(callBack)] {
    // The farmer's point as it is now: the coin does not chase him if he walks on.
    engine::Vec3 target = transform().position();
    if (GameMgr* game = GameMgr::Instance())
      if (PlayerMgr* players = game->playerMgr())
        if (Player* farmer = players->player()) target = farmer->GetMoneyFlyPos();
    const float flyTime = RandomIn(m_moveToPlayerRandomTime);
    engine::Tween::Scale(transform(), m_moveToPlayerScale, flyTime);
    engine::Tween::Move(transform(), target, flyTime).OnComplete([this, callBack] {
      // Called before the reset, while the coin still has its arrival position and scale.
      if (callBack) callBack();
      SetReset();
    });
  });
}

void EggMoney::SetCollect() {
  // Without a game or gold manager nothing is credited, but the coin still goes back.
  if (GameMgr* game = GameMgr::Instance())
    if (GoldMgr* gold = game->goldMgr()) gold->AddGold(EGoldType::Coin, m_moneyValue);
  SetReset();
}

void EggMoney::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_moneyValue", m_moneyValue);
  engine::Field(v, "m_jumpQueueHeight", m_jumpQueueHeight);
  engine::Field(v, "m_moveToQueueTime", m_moveToQueueTime);
  engine::Field(v, "m_moveToHighestRandomHeight", m_moveToHighestRandomHeight);
  engine::Field(v, "m_moveToHighestRanodomTime", m_moveToHighestRanodomTime);
  engine::Field(v, "m_moveToPlayerRandomTime", m_moveToPlayerRandomTime);
  engine::Field(v, "m_moveToHighestScale", m_moveToHighestScale);
  engine::Field(v, "m_moveToPlayerScale", m_moveToPlayerScale);
}
