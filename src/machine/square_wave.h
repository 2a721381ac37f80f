#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "machine/host.h"

namespace jubilora {

// Turns the music service's tones into samples of a square wave, as the speaker sounded them,
// but clean: band-limited edges (polyBLEP), one oscillator whose phase runs on from note to
// note, a short fade at each end of a tone centred on its start and end (so no click, and the
// tone is at half loudness exactly at those times), and no DC.
class SquareWaveSynth {
 public:
  static constexpr std::size_t kCapacity = 512;
  // Half the fade at either end of a tone, in microseconds.
  static constexpr double kHalfFade = 1000.0;
  // The same, on the clock.
  static constexpr Microseconds HalfFade() {
    return Microseconds{static_cast<Microseconds::rep>(kHalfFade)};
  }
  // Peak level at full volume: -6 dBFS.
  static constexpr double kFullAmplitude = 0.5;

  // `amplitude`: the wave's peak, as a fraction of full scale.
  SquareWaveSynth(int sample_rate, double amplitude);

  // Tones come in order of time. One that starts before the previous one ends begins at that
  // end instead. False (and the tone is left out) when kCapacity tones are waiting.
  bool Add(const Tone& tone);
  bool Full() const { return waiting_ == kCapacity; }

  // Renders out.size() samples, sample i at virtual time `start` + i x `step` microseconds.
  // The time may jump between calls or stand still (step 0); the wave's pitch always follows
  // the sample rate.
  void Render(std::span<float> out, double start, double step);

  // The first time from `t` on at which the wave is not silent: `t` itself while a tone sounds
  // or fades, the start of the next tone's fade, or infinity when no tone waits.
  double NextSound(double t) const;

 private:
  const Tone& Waiting() const { return tones_[first_]; }
  void TakeWaiting();
  bool Sounds(double t) const;

  int sample_rate_;
  double amplitude_;
  double fade_per_sample_;
  double dc_pole_;

  std::array<Tone, kCapacity> tones_{};
  std::size_t first_ = 0;
  std::size_t waiting_ = 0;
  Microseconds last_end_{};

  bool has_current_ = false;
  Tone current_{};
  double phase_ = 0.0;  // 0 to 1: the high half first
  double fade_ = 0.0;   // 0 (silent) to 1 (full)
  double dc_in_ = 0.0;
  double dc_out_ = 0.0;
};

}  // namespace jubilora
