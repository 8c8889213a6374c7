#pragma once
// The game's state machine. Entering a state writes its debug line, changes the state (with the
// "UpdateState" line when it really changes), reports it to analytics where there is something to
// report, and raises the matching game event synchronously, after the state is set, so listeners
// already see the new state. Re-entering the state it is in reports and raises again.
#include <string>

#include "core/EGameState.h"
#include "runtime/singleton/MonoSingleton.h"

class GameController : public KV::MonoSingleton<GameController> {
 public:
  std::string TypeName() const override { return "GameController"; }

  EGameState GameState() const { return m_gameState; }
  bool IsPlaying() const { return m_gameState == EGameState::GamePlaying; }
  bool IsGameOver() const { return m_gameState == EGameState::GameWin || m_gameState == EGameState::GameLose; }

  // Runs the entry operation of `state`; None (and any value without one) does nothing.
  void ChangeState(EGameState state);
  // The bare change, logged; nothing when `nextState` is the current state.
  void UpdateState(EGameState nextState);

  void GamePrepare();
  void GamePlaying();
  void GameWin();
  void GameLose();
  void Shop();

  EGameState m_gameState = EGameState::None;

 private:
  static void Raise(EGameState state);
};
