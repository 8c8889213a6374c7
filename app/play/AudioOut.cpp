/*
 * Effects and music are synthesized once in the constructor, which then subscribes to the sound
 * service and starts the device. From there two sides share the object: service notifications add
 * voices or switch the music under the device lock, and SDL's audio thread pulls samples through
 * Fill into Mix. Without a device, nothing is subscribed.
 */
#include "app/play/AudioOut.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/play/SoundSynth.h"
#include "platform/device/Sound.h"

namespace play {

namespace {
constexpr float kEffectVolume = 0.7f;
constexpr float kMusicVolume = 0.35f;

// The sound libraries below SDL (ALSA's above all) print their own complaints on standard error
// while SDL looks for a device; the player gets the one line below instead.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    // Redirects only when a copy of the old descriptor exists, since otherwise the destructor
    // could not restore it.
    if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

AudioOut::AudioOut(engine::Sound& sound) : sound_(sound) {
  // Lasts until the constructor returns, so the failure lines below go to standard output.
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::printf("farm play: no audio (%s); the game runs silent\n", SDL_GetError());
    std::fflush(stdout);
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOut::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the channel count may differ from the request; SDL converts rate and format itself, so
  // kRate and float samples hold. The device opens paused, and Fill does not run until the unpause
  // at the end.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    std::printf("farm play: no audio device (%s); the game runs silent\n", SDL_GetError());
    std::fflush(stdout);
    // Undone here because the destructor returns early when device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  channels_ = std::max<int>(1, have.channels);
  // Voices keep pointers to these sample vectors, so the map must not change once playback starts.
  effects_ = [] {
    std::map<std::string, std::vector<float>, std::less<>> sorted;
    for (auto& [name, samples] : MakeEffects(kRate)) sorted.emplace(name, std::move(samples));
    return sorted;
  }();
  music_ = MakeMusic(kRate);
  voices_.reserve(kMostVoices);
  // Picks up music already playing, as the subscription reports changes.
  musicPlaying_ = !sound_.musicPlaying().empty();
  listener_ = sound_.Subscribe([this](engine::Sound::Change change, std::string_view name) {
    if (change == engine::Sound::Change::Effect)
      StartEffect(std::string(name));
    else
      SetMusic(!name.empty());
  });
  SDL_PauseAudioDevice(device_, 0);
}

// Unsubscribing first stops new requests; closing the device then ends the callbacks before the
// buffers they read are destroyed.
AudioOut::~AudioOut() {
  if (device_ == 0) return;
  sound_.Unsubscribe(listener_);
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::StartEffect(const std::string& name) {
  const auto it = effects_.find(name);
  if (it == effects_.end()) return;
  SDL_LockAudioDevice(device_);
  // The oldest voice gives way when too many play at once.
  if (voices_.size() >= kMostVoices) voices_.erase(voices_.begin());
  voices_.push_back({&it->second, 0});
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::SetMusic(bool playing) {
  SDL_LockAudioDevice(device_);
  musicPlaying_ = playing;
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::Fill(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<AudioOut*>(self);
  // With 2 channels, 8192 bytes are 8192 / 4 / 2 = 1024 frames.
  const std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(float) / static_cast<std::size_t>(out->channels_);
  out->Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioOut::Mix(float* out, std::size_t frames) {
  for (std::size_t f = 0; f < frames; ++f) {
    float s = 0.f;
    if (musicPlaying_ && !music_.empty()) {
      s += kMusicVolume * music_[musicAt_];
      // Wraps to loop the music; the position stays put while music is off, so it resumes there.
      musicAt_ = (musicAt_ + 1) % music_.size();
    }
    for (Voice& v : voices_)
      if (v.at < v.samples->size()) s += kEffectVolume * (*v.samples)[v.at++];
    // At full-scale samples, music plus one effect gives 0.35 + 0.7 = 1.05, cut to 1.
    s = std::clamp(s, -1.f, 1.f);
    for (int c = 0; c < channels_; ++c) out[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = s;
  }
  // Voices that ended within this block are dropped only now, not while the loop above walks the
  // list.
  std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
}

}  // namespace play
