#pragma once
// Where an EventWaiter stands: Waiting, then Received or OutOfTime, never back.
#include <string_view>

enum class EEventWaiterState {
  Waiting = 0,
  Received = 1,
  OutOfTime = 2,
};

constexpr std::string_view ToString(EEventWaiterState state) {
  switch (state) {
    case EEventWaiterState::Waiting: return "Waiting";
    case EEventWaiterState::Received: return "Received";
    case EEventWaiterState::OutOfTime: return "OutOfTime";
  }
  return "";
}
