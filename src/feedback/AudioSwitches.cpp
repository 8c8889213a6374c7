/*
 * Keeps two switches in memory, filled from the stored settings on first use. Getters and setters
 * alike go through EnsureRead, so callers need no set-up call.
 */
#include "feedback/AudioSwitches.h"

#include "feedback/StoredSwitch.h"
#include "platform/device/Sound.h"

AudioSwitches& AudioSwitches::Get() { return engine::World::Current().GetSystem<AudioSwitches>(); }

void AudioSwitches::EnsureRead() {
  if (read_) return;
  read_ = true;
  sound_ = StoredSwitch::Read(kSoundKey, true);
  music_ = StoredSwitch::Read(kMusicKey, true);
  Apply();
}

bool AudioSwitches::soundOn() {
  EnsureRead();
  return sound_;
}

bool AudioSwitches::musicOn() {
  EnsureRead();
  return music_;
}

bool AudioSwitches::SetSoundOn(bool on) {
  // Without this read, Apply would send the music default to the sound service instead of the
  // stored choice.
  EnsureRead();
  sound_ = on;
  Apply();
  return StoredSwitch::Write(kSoundKey, on);
}

bool AudioSwitches::SetMusicOn(bool on) {
  EnsureRead();
  music_ = on;
  Apply();
  return StoredSwitch::Write(kMusicKey, on);
}

void AudioSwitches::Apply() const {
  engine::Sound& sound = engine::Sound::Get();
  sound.SetEffectsOn(sound_);
  sound.SetMusicOn(music_);
}
