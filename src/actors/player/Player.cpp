/*
 * Joins the farmer's walking and carrying, and passes requests on to the part that handles them.
 * Init subscribes to upgrades and looks both parts up; until they are found, pick and put requests
 * are dropped. From then on an upgrade makes the part concerned reread its level, the pile reports
 * to the walk whether he carries, and once play has begun each frame turns stick input into
 * movement.
 */
#include "actors/player/Player.h"

#include "actors/player/PlayerMove.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventName.h"

void Player::Init() {
  InitEvent();
  InitComponent();
}

void Player::InitEvent() {
  // Repeated calls leave one registration, matching the single UnRegister in OnDestroy.
  if (m_eventRegistered) return;
  m_eventRegistered = true;
  EventCenter::Register(EventName::Upgrade, EventcHandle<ELevelType>(this, &Player::Upgrade));
}

void Player::InitComponent() {
  m_playerMove = gameObject().GetComponentInChildren<PlayerMove>();
  m_playerPick = gameObject().GetComponentInChildren<PlayerPick>();
  PlayerMove* move = m_playerMove.get();
  if (move) {
    move->InitComponent();
    move->RefreshLevel();
  }
  if (PlayerPick* pick = m_playerPick.get()) {
    pick->RefreshLevel();
    // The pile tells the walk whether to use the carrying animations.
    if (move) pick->PickCallBack = [moveRef = engine::Ref<PlayerMove>(move)](bool isPick) {
      // The callback is kept by the carrying part, so it holds a weak reference and does nothing
      // once the walk is destroyed.
      if (PlayerMove* m = moveRef.get()) m->ChangePickState(isPick);
    };
  }
}

void Player::Upgrade(ELevelType type) {
  switch (type) {
    case ELevelType::Player_Capacity:
      if (PlayerPick* pick = playerPick()) pick->RefreshLevel();
      break;
    case ELevelType::Player_MoveSpeed:
      if (PlayerMove* move = m_playerMove.get()) move->RefreshLevel();
      break;
    default:
      break;
  }
}

void Player::SetPickState(bool isPick, PlayerPick::PickSource callBack, bool isBox, ICarrierRack* targetRack) {
  PlayerPick* pick = playerPick();
  if (!pick) return;
  if (isBox) {
    pick->SetPickBox(isPick, std::move(callBack), targetRack);
  } else {
    // Feed picking has no use for targetRack, so it is ignored here.
    pick->SetPick(isPick, std::move(callBack));
  }
}

void Player::OpenPick(PlayerPick::PickSource callBack) {
  if (PlayerPick* pick = playerPick()) pick->OpenPick(std::move(callBack));
}

void Player::SetPutState(bool isPut, ICarrierRack* rack, PlayerPick::PutCallBack callBack) {
  if (PlayerPick* pick = playerPick()) pick->SetPut(isPut, rack, std::move(callBack));
}

void Player::SetPutOffAt(const ICarrierRack* rack) {
  if (PlayerPick* pick = playerPick()) pick->SetPutOffAt(rack);
}

void Player::SetPickBoxOffAt(const ICarrierRack* rack) {
  if (PlayerPick* pick = playerPick()) pick->SetPickBoxOffAt(rack);
}

engine::Vec3 Player::GetMoneyFlyPos() const {
  const PlayerPick* pick = playerPick();
  // Without a carrying part, coins fly to the farmer's own position.
  return pick ? pick->MoneyFlyPos() : transform().position();
}

void Player::Update() {
  if (!m_isStart) return;
  if (PlayerMove* move = m_playerMove.get()) {
    // OnKey sets the velocity that Move hands to the controller; swapped, he would walk on last
    // frame's input.
    move->OnKey();
    move->Move();
  }
}

void Player::OnDestroy() {
  // A farmer that is gone must not hear the next upgrade.
  if (m_eventRegistered) EventCenter::UnRegister(EventName::Upgrade, EventcHandle<ELevelType>(this, &Player::Upgrade));
  m_eventRegistered = false;
}
