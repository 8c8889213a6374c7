#pragma once
// Holds the farmer of the scene and starts him when play begins.
#include "core/IMgr.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Player;

class PlayerMgr : public engine::Component, public IMgr {
 private:
  engine::Ref<Player> m_player;  // player()

 public:
  std::string TypeName() const override { return "PlayerMgr"; }

  Player* player() const { return m_player.get(); }

  // The first Player of the scene, then its InitEvent and InitComponent.
  void Init() override;
  void SetStartGame();
};
