#pragma once
// The player's sound and music switches, stored settings "Sound" and "Music" (1 on, 0 off; on
// when never stored), read once per run. A change is stored when the settings file can take it
// and reaches the sound service at once.
#include "platform/loop/World.h"

class AudioSwitches final : public engine::System {
 public:
  static constexpr const char* kSoundKey = "Sound";
  static constexpr const char* kMusicKey = "Music";

  // The current world's switches.
  static AudioSwitches& Get();

  bool soundOn();
  bool musicOn();
  // Reads the stored switches (once a run) and hands them to the sound service.
  void EnsureRead();
  // False when the choice holds for this session only (the settings file could not be read).
  bool SetSoundOn(bool on);
  bool SetMusicOn(bool on);

 private:
  void Apply() const;

  bool read_ = false;
  bool sound_ = true;
  bool music_ = true;
};
