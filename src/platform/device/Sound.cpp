/*
 * Counts effects, remembers the requested music and tells subscribers of changes; making the sound
 * is left to them. music_ holds the request and musicOn_ the switch, and together they decide
 * which name a music change carries.
 */
#include "platform/device/Sound.h"

namespace engine {

Sound& Sound::Get() { return World::Current().GetSystem<Sound>(); }

void Sound::Play(std::string_view effect) {
  if (!effectsOn_ || effect.empty()) return;
  // Found without building a key: an effect heard before costs no allocation.
  if (auto it = counts_.find(effect); it != counts_.end())
    ++it->second;
  else
    counts_.emplace(std::string(effect), 1);
  Notify(Change::Effect, effect);
}

void Sound::PlayMusic(std::string_view music) {
  // Asking for the music already requested does not restart it.
  if (music == music_) return;
  music_ = std::string(music);
  if (musicOn_) Notify(Change::Music, music_);
}

// The empty name stands for no music, so a repeated stop notifies nobody.
void Sound::StopMusic() { PlayMusic({}); }

void Sound::SetMusicOn(bool on) {
  if (on == musicOn_) return;
  musicOn_ = on;
  Notify(Change::Music, musicPlaying());
}

int Sound::Count(std::string_view effect) const {
  const auto it = counts_.find(effect);
  return it == counts_.end() ? 0 : it->second;
}

int Sound::Subscribe(Listener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Sound::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Sound::Notify(Change change, std::string_view name) {
  if (listeners_.empty()) return;
  const auto listeners = listeners_;  // a listener may unsubscribe while being told
  // A listener removed during this loop is still called this once, because the copy holds it.
  for (const auto& entry : listeners) {
    const Listener& listener = entry.second;
    World::Guarded("sound listener", [&] { listener(change, name); });
  }
}

}  // namespace engine
