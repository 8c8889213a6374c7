#pragma once
// The farmer: walking (PlayerMove) and carrying (PlayerPick), started when play begins. The areas'
// zones reach his carrying through SetPickState and SetPutState.
#include "actors/player/PlayerPick.h"
#include "data/tuning/ELevelType.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class PlayerMove;

class Player : public engine::Component {
 public:
  engine::Ref<PlayerMove> m_playerMove;

 private:
  engine::Ref<PlayerPick> m_playerPick;  // playerPick()

 public:
  bool m_isStart = false;  // false until play begins

  std::string TypeName() const override { return "Player"; }

  PlayerPick* playerPick() const { return m_playerPick.get(); }

  // InitEvent, then InitComponent.
  void Init();
  // Registers Upgrade for EventName::Upgrade.
  void InitEvent();
  // Finds and sets up the two parts and wires the carry animation to the pile.
  void InitComponent();
  // EventName::Upgrade listener: capacity and speed.
  void Upgrade(ELevelType type);
  void SetStartGame() { m_isStart = true; }

  // Feed (isBox false) or box picking on or off, with the area's source.
  void SetPickState(bool isPick, PlayerPick::PickSource callBack, bool isBox, ICarrierRack* targetRack);
  // Feed picking on from `callBack`, keeping a pick interval that is already running.
  void OpenPick(PlayerPick::PickSource callBack);
  // Feed putting on or off, at `rack`, with its intake.
  void SetPutState(bool isPut, ICarrierRack* rack, PlayerPick::PutCallBack callBack);
  // Feed putting off, but only when it puts into `rack` (a rack that became full stops the put
  // into itself, not one at another rack).
  void SetPutOffAt(const ICarrierRack* rack);
  // Box picking off, but only when it takes from `rack` (box zones of two racks may overlap).
  void SetPickBoxOffAt(const ICarrierRack* rack);
  // Where flying coins go: PlayerPick::MoneyFlyPos.
  engine::Vec3 GetMoneyFlyPos() const;

  void Update() override;
  void OnDestroy() override;

 private:
  bool m_eventRegistered = false;  // Upgrade is in the event centre
};
