#pragma once
// The developer's build and the player's: the playing panel's Lose and coin buttons, the debug
// button and its panels are a developer's controls. A player does not see them; they show with
// `farm play --dev` or the stored setting "DeveloperMode" = 1 (absent or anything else: off).
// Every press of one is counted, at the control itself, so a run can prove it never used one.
#include "platform/loop/World.h"

class DeveloperControls final : public engine::System {
 public:
  static constexpr const char* kSettingKey = "DeveloperMode";

  // The current world's switch.
  static DeveloperControls& Get();
  static bool Shown() { return Get().IsOn(); }
  // Called by each developer control when it acts.
  static void Pressed() { ++Get().presses_; }

  // The stored setting, read once per run, unless the run was told otherwise.
  bool IsOn();
  // For this run only (the --dev switch, tests); nothing is stored.
  void SetOn(bool on) { on_ = on ? 1 : 0; }
  int presses() const { return presses_; }

 private:
  int on_ = -1;  // -1: not read yet
  int presses_ = 0;
};
