/*
 * Finds the start, in-game and game-over panels below its object on Awake and sets them up in that
 * order, skipping any that is absent.
 */
#include "core/ui/UIMgr.h"

#include "core/ui/UIGameOver.h"
#include "core/ui/UIGameStart.h"
#include "core/ui/UIOnGame.h"
#include "platform/object/GameObject.h"

// An object created here has no children, so InitCtrl finds no panels below it.
UIMgr* UIMgr::Instance() {
  if (UIMgr* live = m_instance.get()) return live;
  // Awake sets the instance.
  return engine::GameObject::Create("UIMgr")->AddComponent<UIMgr>();
}

void UIMgr::InitCtrl() {
  UI_GameStart = gameObject().GetComponentInChildren<UIGameStart>();
  if (UIGameStart* start = UI_GameStart.get()) start->StartGame();
  UI_OnGame = gameObject().GetComponentInChildren<UIOnGame>();
  if (UIOnGame* onGame = UI_OnGame.get()) onGame->InitComponent();
  UI_GameOver = gameObject().GetComponentInChildren<UIGameOver>();
  if (UIGameOver* over = UI_GameOver.get()) over->Init();
}

void UIMgr::Awake() {
  // Set before InitCtrl, so that a call to Instance() during panel setup returns this object and
  // does not create a second one.
  m_instance = engine::Ref<UIMgr>(this);
  InitCtrl();
}
