#pragma once
// The device's sound: one-shot effects by name and one music loop. Headless it only counts what
// was played (tests and `farm sim` read the counts); the desktop front end subscribes and plays
// the sounds through its audio device. Effects switched off are not played (nor counted); the
// music is remembered while it is switched off and starts again when it is switched on.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/World.h"

namespace engine {

class Sound final : public System {
 public:
  enum class Change { Effect, Music };
  // An effect's name, or the music that plays now ("" when none plays).
  using Listener = std::function<void(Change change, std::string_view name)>;

  // The current world's sound service.
  static Sound& Get();

  void Play(std::string_view effect);
  void PlayMusic(std::string_view music);
  void StopMusic();

  void SetEffectsOn(bool on) { effectsOn_ = on; }
  void SetMusicOn(bool on);
  bool effectsOn() const { return effectsOn_; }
  bool musicOn() const { return musicOn_; }
  // The music that plays now: the one asked for, while music is on; "" otherwise.
  std::string_view musicPlaying() const { return musicOn_ ? std::string_view(music_) : std::string_view(); }

  // How many times each effect was played.
  const std::map<std::string, int, std::less<>>& counts() const { return counts_; }
  int Count(std::string_view effect) const;

  int Subscribe(Listener listener);
  void Unsubscribe(int id);

 private:
  void Notify(Change change, std::string_view name);

  bool effectsOn_ = true;
  bool musicOn_ = true;
  std::string music_;
  std::map<std::string, int, std::less<>> counts_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
