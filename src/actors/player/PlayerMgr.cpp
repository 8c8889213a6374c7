/*
 * Finds the scene's farmer and has him register and set up his parts; without one, starting play
 * does nothing.
 */
#include "actors/player/PlayerMgr.h"

#include "actors/player/Player.h"
#include "platform/scene/SceneManager.h"

void PlayerMgr::Init() {
  m_player = engine::SceneManager::Get().FindObjectOfType<Player>();
  Player* player = m_player.get();
  if (!player) return;
  player->InitEvent();
  player->InitComponent();
}

void PlayerMgr::SetStartGame() {
  if (Player* player = m_player.get()) player->SetStartGame();
}
