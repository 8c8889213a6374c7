#pragma once
// Table identifiers the game's code relies on.
#include <cstdint>

class GameConsts {
 public:
  // The coin item: its count in the player's bag is the player's money.
  static constexpr std::int32_t Coin = 2010101;
  // The first level of a new player.
  static constexpr std::int32_t LevelFirst = 3010101;
};
