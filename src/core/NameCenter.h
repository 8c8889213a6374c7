#pragma once
// The scene tags that game code compares against (trigger volumes, thrown coins, the camera).

struct NameCenter {
  // The farmer's collider: the zones of racks, feed machines, trucks and upgrade stations react only to it.
  static constexpr const char* Player = "Player";
  // The farmer's coin pick-up volume: a coin it touches flies to the farmer.
  static constexpr const char* MoneyCollector = "MoneyCollector";
  // Ground that thrown coins land on.
  static constexpr const char* Floor = "Floor";
  static constexpr const char* MainCamera = "MainCamera";
};
