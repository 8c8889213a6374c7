#include "core/ui/UIGameStart.h"

#include "core/GameMgr.h"
#include "platform/object/GameObject.h"

void UIGameStart::Init() { StartGame(); }

void UIGameStart::StartGame() {
  gameObject().SetActive(false);
  // A UI scene opened without a farm has nobody to start.
  if (GameMgr* game = GameMgr::Instance()) game->SetPlayGame();
}
