/*
 * Plays queued tones through an SDL audio device that pulls its samples by callback. Open makes
 * the device and then the ToneStream; Queue and Sync feed that stream from the host's side, while
 * SDL calls Fill on its audio thread to take samples out. The stream also marks whether sound is
 * on: until Open succeeds, Queue and Sync do nothing and Position stays zero.
 */
#include "hosts/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <span>

#include "hosts/sdl/tone_stream.h"
#include "machine/square_wave.h"

namespace jubilora {
namespace {

Microseconds WallNow() {
  return std::chrono::duration_cast<Microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

SdlAudio::SdlAudio(bool mute, int volume_percent) : mute_(mute), volume_percent_(volume_percent) {}

SdlAudio::~SdlAudio() {
  // Closing the device ends the callbacks, so it must come before stream_ is destroyed with the
  // members.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
  if (mute_ || device_ != 0) return device_ != 0;
  // Counted by SDL: balanced in the destructor, whoever else started it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "jubilora: no sound: " << SDL_GetError() << "\n";
    return false;
  }
  audio_started_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudio::Fill;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  // Only the rate may differ from the request; SDL converts the rest, so Fill can count on mono
  // floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    std::cerr << "jubilora: no sound: " << SDL_GetError() << "\n";
    return false;
  }
  sample_rate_ = got.freq;
  stream_ = std::make_unique<ToneStream>(sample_rate_,
                                         SquareWaveSynth::kFullAmplitude * volume_percent_ / 100.0);
  // A device opens paused, so Fill, which uses stream_ unchecked, cannot run before this call.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Queue(const Tone& tone) {
  if (!stream_) return;
  stream_->Queue(tone);
  // A tone that ends earlier than one already queued must not shorten the time.
  sounding_until_ = std::max(sounding_until_, tone.end);
}

void SdlAudio::Sync(Microseconds virtual_now) {
  if (stream_) stream_->Sync(virtual_now, WallNow());
}

Microseconds SdlAudio::Position() const {
  return stream_ ? stream_->Position() : Microseconds::zero();
}

void SdlAudio::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* samples = reinterpret_cast<float*>(stream);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
  static_cast<SdlAudio*>(self)->stream_->Fill(std::span(samples, count), WallNow());
}

}  // namespace jubilora
