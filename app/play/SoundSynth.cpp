#include "app/play/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "feedback/GameSounds.h"

namespace play {

namespace {

constexpr float kPi = 3.14159265f;

// A note's frequency from its distance in semitones to A4.
float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

constexpr int C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15, E6 = 19, G6 = 22;
constexpr int C3 = -21, F3 = -16, G3 = -14, A3 = -12;

float WaveAt(Wave wave, float phase, std::uint32_t& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(2.f * kPi * phase);
    case Wave::Triangle: return 4.f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.f;
    case Wave::Square: return phase - std::floor(phase) < 0.5f ? 0.6f : -0.6f;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.f;
  }
  return 0.f;
}

}  // namespace

std::vector<float> Render(const std::vector<Tone>& tones, int rate) {
  float length = 0.f;
  for (const Tone& t : tones) length = std::max(length, t.startSeconds + t.seconds);
  std::vector<float> out(static_cast<std::size_t>(std::ceil(length * static_cast<float>(rate))), 0.f);
  std::uint32_t noise = 0x1234567u;
  const float attack = 0.005f;
  for (const Tone& t : tones) {
    const auto first = static_cast<std::size_t>(t.startSeconds * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(t.seconds * static_cast<float>(rate));
    float phase = 0.f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const float at = static_cast<float>(i) / static_cast<float>(rate);
      const float along = at / t.seconds;
      const float hz = t.fromHz + (t.toHz - t.fromHz) * along;
      phase += hz / static_cast<float>(rate);
      // A quick rise, then a fade to about 2% at the tone's end.
      const float envelope = std::min(1.f, at / attack) * std::exp(-4.f * along);
      out[first + i] += t.volume * envelope * WaveAt(t.wave, phase, noise);
    }
  }
  for (float& s : out) s = std::clamp(s, -1.f, 1.f);
  return out;
}

std::map<std::string, std::vector<float>> MakeEffects(int rate) {
  std::map<std::string, std::vector<float>> effects;
  const auto step = [](Wave w, int note, float start, float seconds, float volume) {
    return Tone{w, Note(note), Note(note), seconds, volume, start};
  };
  // An area opens: a rising arpeggio.
  effects[GameSounds::kUnlock] = Render({step(Wave::Triangle, C5, 0.00f, 0.12f, 0.5f),
                                         step(Wave::Triangle, E5, 0.08f, 0.12f, 0.5f),
                                         step(Wave::Triangle, G5, 0.16f, 0.12f, 0.5f),
                                         step(Wave::Triangle, C6, 0.24f, 0.30f, 0.55f)},
                                        rate);
  // A purchase: a bright two-note ding.
  effects[GameSounds::kPurchase] =
      Render({step(Wave::Sine, A5, 0.f, 0.18f, 0.5f), step(Wave::Sine, E6, 0.07f, 0.30f, 0.45f)}, rate);
  // A coin: a short high blip.
  effects[GameSounds::kCoin] = Render({Tone{Wave::Sine, Note(G6), Note(C6 + 12), 0.07f, 0.3f, 0.f}}, rate);
  // A box onto a truck: a low thud with a little rattle.
  effects[GameSounds::kTruck] = Render({Tone{Wave::Triangle, 170.f, 80.f, 0.14f, 0.6f, 0.f},
                                        Tone{Wave::Noise, 0.f, 0.f, 0.05f, 0.12f, 0.f}},
                                       rate);
  // A worker hired: a two-part whistle.
  effects[GameSounds::kHire] = Render({Tone{Wave::Sine, Note(D5), Note(A5), 0.16f, 0.4f, 0.f},
                                       Tone{Wave::Sine, Note(A5), Note(A5), 0.20f, 0.4f, 0.17f}},
                                      rate);
  // A farm complete: a fanfare ending on a chord.
  effects[GameSounds::kFarmComplete] = Render(
      {step(Wave::Square, C5, 0.00f, 0.14f, 0.35f), step(Wave::Square, E5, 0.12f, 0.14f, 0.35f),
       step(Wave::Square, G5, 0.24f, 0.14f, 0.35f), step(Wave::Triangle, C6, 0.36f, 0.9f, 0.4f),
       step(Wave::Triangle, E6, 0.36f, 0.9f, 0.3f), step(Wave::Triangle, G6, 0.36f, 0.9f, 0.25f)},
      rate);
  return effects;
}

std::vector<float> MakeMusic(int rate) {
  // Four bars of a light tune at 112 beats a minute over a walking bass, eighth notes; the last
  // note fades into the first, so the loop does not jump.
  constexpr float kBeat = 60.f / 112.f;
  constexpr float kEighth = kBeat / 2.f;
  const int melody[] = {C5, E5, G5, E5, A5, G5, E5, D5, C5, D5, E5, G5, E5, D5, C5, -99,
                        E5, G5, A5, G5, C6, A5, G5, E5, D5, E5, G5, E5, D5, C5, D5, -99};
  const int bass[] = {C3, C3, F3, F3, G3, G3, A3, G3};
  std::vector<Tone> tones;
  for (int i = 0; i < 32; ++i)
    if (melody[i] > -99)
      tones.push_back({Wave::Sine, Note(melody[i]), Note(melody[i]), kEighth * 1.6f, 0.22f, kEighth * static_cast<float>(i)});
  for (int i = 0; i < 8; ++i)
    tones.push_back({Wave::Triangle, Note(bass[i]), Note(bass[i]), kBeat * 1.8f, 0.3f, kBeat * 2.f * static_cast<float>(i)});
  std::vector<float> loop = Render(tones, rate);
  loop.resize(static_cast<std::size_t>(kEighth * 32.f * static_cast<float>(rate)), 0.f);
  return loop;
}

}  // namespace play
