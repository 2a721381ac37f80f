#pragma once

#include <cstdint>
#include <memory>

#include "machine/host.h"

namespace jubilora {

class ToneStream;

// The sdl host's sound: plays the music service's tones on the real audio device as a clean
// square wave, kept in step with the virtual clock (see ToneStream).
class SdlAudio {
 public:
  static constexpr int kSampleRate = 48'000;
  // About 20 ms of sound per device buffer.
  static constexpr int kBufferFrames = 1024;

  // `volume_percent` 0-100 scales the wave's -6 dBFS peak.
  SdlAudio(bool mute, int volume_percent);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device and starts it. False when muted or when there is no device; the
  // program then goes on silent.
  bool Open();
  void Queue(const Tone& tone);
  // Whether a tone queued so far still sounds after virtual time `virtual_time`.
  bool SoundsAfter(Microseconds virtual_time) const { return sounding_until_ > virtual_time; }
  // Tells the audio where virtual time stands now; called as the host moves the clock on.
  void Sync(Microseconds virtual_now);

  // The device's sample rate; 0 until it is open.
  int SampleRate() const { return sample_rate_; }
  // The virtual time up to which the device has been given sound.
  Microseconds Position() const;

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  bool mute_;
  int volume_percent_;
  bool audio_started_ = false;
  std::uint32_t device_ = 0;
  int sample_rate_ = 0;
  Microseconds sounding_until_{};  // the end of the last tone queued
  std::unique_ptr<ToneStream> stream_;
};

}  // namespace jubilora
