#pragma once
// The window's speaker: plays what the game's sound service asks for through SDL's audio, mixing
// the effects over the music loop. The sounds are synthesized when it opens. Where no audio device
// opens (a virtual display, a machine without sound) the game runs silent, said in one line.
#include <SDL.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Sound;
}

namespace play {

class AudioOut {
 public:
  static constexpr int kRate = 44100;
  static constexpr std::size_t kMostVoices = 16;

  // Opens the device and listens to `sound` (the current world's) until destroyed.
  explicit AudioOut(engine::Sound& sound);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  bool open() const { return device_ != 0; }

 private:
  struct Voice {
    const std::vector<float>* samples;
    std::size_t at;
  };
  static void Fill(void* self, Uint8* stream, int bytes);
  void Mix(float* out, std::size_t frames);
  void StartEffect(const std::string& name);
  void SetMusic(bool playing);

  engine::Sound& sound_;
  int listener_ = 0;
  SDL_AudioDeviceID device_ = 0;
  int channels_ = 1;
  std::map<std::string, std::vector<float>, std::less<>> effects_;
  std::vector<float> music_;
  // Touched by the audio thread: only with the device locked.
  std::vector<Voice> voices_;
  bool musicPlaying_ = false;
  std::size_t musicAt_ = 0;
};

}  // namespace play
