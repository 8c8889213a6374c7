#pragma once
// The game's states. Entering one raises the EventManager event of the same value (Game_Prepare ..
// System_Shop), which the UI panels show and hide themselves on.
#include <string_view>

enum class EGameState {
  None = 0,
  GamePrepare = 1,
  GamePlaying = 2,
  GameWin = 3,
  GameLose = 4,
  Shop = 5,
};

constexpr std::string_view ToString(EGameState state) {
  switch (state) {
    case EGameState::None: return "None";
    case EGameState::GamePrepare: return "GamePrepare";
    case EGameState::GamePlaying: return "GamePlaying";
    case EGameState::GameWin: return "GameWin";
    case EGameState::GameLose: return "GameLose";
    case EGameState::Shop: return "Shop";
  }
  return "";
}
