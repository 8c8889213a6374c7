#pragma once
// The keys of EventCenter; each carries one fixed payload (see the comment per value).
#include <string_view>

enum class EventName {
  ShowUpgradeChickenUI = 0,  // bool: show (true) or hide the chicken upgrade page
  ShowUpgradeWorkerUI = 1,   // bool: show or hide the worker upgrade page
  Upgrade = 2,               // ELevelType: the level type that was just raised
  UpgradeRefreshUI = 3,      // no payload: refresh every upgrade button
  CallWorkerPick = 4,        // no payload: a feed landed in a machine's store
};

constexpr std::string_view ToString(EventName name) {
  switch (name) {
    case EventName::ShowUpgradeChickenUI: return "ShowUpgradeChickenUI";
    case EventName::ShowUpgradeWorkerUI: return "ShowUpgradeWorkerUI";
    case EventName::Upgrade: return "Upgrade";
    case EventName::UpgradeRefreshUI: return "UpgradeRefreshUI";
    case EventName::CallWorkerPick: return "CallWorkerPick";
  }
  return "";
}
