/*
 * Moves the game between its states and tells other code about each move. ChangeState picks the
 * entry method for a state, and calling that method directly does the same. Each entry method
 * stores the state through UpdateState and ends with Raise; all but GamePrepare report to
 * analytics in between. None of them looks at the state it comes from, so any state can follow any
 * other.
 */
#include "core/GameController.h"

#include "analytics/AnalyticsSDKManager.h"
#include "core/GameLevelManager.h"
#include "runtime/events/EventManager.h"
#include "runtime/events/GameEvent.h"
#include "runtime/log/Debugger.h"

namespace {

// The level index the reports carry: 0 when no level is current.
int CurrentLevelIdx() {
  GameLevelManager* levels = GameLevelManager::Instance();
  return levels ? levels->GetCurLevelIdx() : 0;
}

}  // namespace

void GameController::ChangeState(EGameState state) {
  switch (state) {
    case EGameState::GamePrepare: GamePrepare(); break;
    case EGameState::GamePlaying: GamePlaying(); break;
    case EGameState::GameWin: GameWin(); break;
    case EGameState::GameLose: GameLose(); break;
    case EGameState::Shop: Shop(); break;
    case EGameState::None: break;
  }
}

void GameController::UpdateState(EGameState nextState) {
  if (nextState == m_gameState) return;
  // Logged before the assignment, while m_gameState still holds the old state.
  KV::Debugger::Log("[Kolvi] GameController.UpdateState()  CurState = {0}  NextState = {1}", m_gameState, nextState);
  m_gameState = nextState;
}

// GameWin, for example, has the value 3 and raises GameEvent(3), so renumbering EGameState would
// change which listeners hear it. Without an EventManager the state still changes, but no event
// goes out.
void GameController::Raise(EGameState state) {
  // The state values are the event keys.
  if (EventManager* events = EventManager::Instance()) events->TriggerEvent(GameEvent(static_cast<int>(state)));
}

void GameController::GamePrepare() {
  KV::Debugger::LogDebug("[Kolvi] GameController.GamePrepare()  游戏准备");
  UpdateState(EGameState::GamePrepare);
  Raise(EGameState::GamePrepare);
}

void GameController::GamePlaying() {
  KV::Debugger::LogDebug("[Kolvi] GameController.GamePlaying()  游戏开始");
  UpdateState(EGameState::GamePlaying);
  if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance()) analytics->LevelStart(CurrentLevelIdx());
  Raise(EGameState::GamePlaying);
}

void GameController::GameWin() {
  KV::Debugger::LogDebug("[Kolvi] GameController.GameWin()  游戏胜利");
  UpdateState(EGameState::GameWin);
  // Reported before the event: a listener that answers it with UnlockLevel can switch the current
  // level at once, and the report would then carry the new level's index. The score is a fixed 0.
  if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance()) analytics->LevelComplete(CurrentLevelIdx(), 0);
  Raise(EGameState::GameWin);
}

void GameController::GameLose() {
  KV::Debugger::LogDebug("[Kolvi] GameController.GameLose()  游戏失败");
  UpdateState(EGameState::GameLose);
  if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance()) analytics->LevelFail(CurrentLevelIdx());
  Raise(EGameState::GameLose);
}

void GameController::Shop() {
  KV::Debugger::LogDebug("[Kolvi] GameController.Shop()  游戏商城");
  UpdateState(EGameState::Shop);
  if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance()) analytics->ShopOpen();
  Raise(EGameState::Shop);
}
