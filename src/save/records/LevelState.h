#pragma once
// How far the player got with one level. Stored as its number: never renumber.
#include <string_view>

enum class LevelState { Lock = 0, Unlock = 1, Passed = 2 };

constexpr std::string_view ToString(LevelState state) {
  switch (state) {
    case LevelState::Lock: return "Lock";
    case LevelState::Unlock: return "Unlock";
    case LevelState::Passed: return "Passed";
  }
  return "";
}
