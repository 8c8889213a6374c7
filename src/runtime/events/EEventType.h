#pragma once
// The integer keys of EventManager events.
#include <string_view>

enum class EEventType {
  Debug_Info = 0,        // param1 bool: the debug info toggle
  Game_Prepare = 1,
  Game_Playing = 2,
  Game_Win = 3,
  Game_Lose = 4,
  System_Shop = 5,
  Logic_AddItem = 6,     // param1 int: the item's new count, param2 int: the amount added
  Logic_ReduceItem = 7,  // param1 int: the item's new count, param2 int: the amount removed
};

constexpr std::string_view ToString(EEventType type) {
  switch (type) {
    case EEventType::Debug_Info: return "Debug_Info";
    case EEventType::Game_Prepare: return "Game_Prepare";
    case EEventType::Game_Playing: return "Game_Playing";
    case EEventType::Game_Win: return "Game_Win";
    case EEventType::Game_Lose: return "Game_Lose";
    case EEventType::System_Shop: return "System_Shop";
    case EEventType::Logic_AddItem: return "Logic_AddItem";
    case EEventType::Logic_ReduceItem: return "Logic_ReduceItem";
  }
  return "";
}
