#pragma once
// The game's sounds, made at start from a few numbers each: every effect is a handful of tones
// (a wave, a pitch gliding from one frequency to another, a length, a loudness, an onset), and
// the music is a short tune of such tones played over a bass line, looped. No recordings: nothing
// to license, nothing to ship.
#include <map>
#include <string>
#include <vector>

namespace play {

enum class Wave { Sine, Triangle, Square, Noise };

struct Tone {
  Wave wave = Wave::Sine;
  float fromHz = 440.f;
  float toHz = 440.f;  // the pitch glides to here over the tone
  float seconds = 0.1f;
  float volume = 0.5f;
  float startSeconds = 0.f;  // onset within the sound
};

// Mono samples in [-1, 1] at `rate` samples a second: the tones mixed, each with a short attack
// and an exponential fade so nothing clicks.
std::vector<float> Render(const std::vector<Tone>& tones, int rate);

// The effect of each game moment, by the name the sound service plays it under.
std::map<std::string, std::vector<float>> MakeEffects(int rate);
// The farms' music, one loop.
std::vector<float> MakeMusic(int rate);

}  // namespace play
