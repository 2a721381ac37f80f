#include "machine/square_wave.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace jubilora {
namespace {

// Below this the DC filter lets nothing through; far under the lowest note (65 Hz).
constexpr double kDcCutoffHz = 5.0;

// The polyBLEP correction of a unit step at phase 0, for a phase step of `dt` per sample.
double PolyBlep(double phase, double dt) {
  if (phase < dt) {
    const double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double BandLimitedSquare(double phase, double dt) {
  double value = phase < 0.5 ? 1.0 : -1.0;
  value += PolyBlep(phase, dt);
  value -= PolyBlep(phase < 0.5 ? phase + 0.5 : phase - 0.5, dt);
  return value;
}

// The fade's shape: smooth at both ends, one half at the middle.
double Smooth(double x) {
  return x * x * (3.0 - 2.0 * x);
}

}  // namespace

SquareWaveSynth::SquareWaveSynth(int sample_rate, double amplitude)
    : sample_rate_(sample_rate),
      amplitude_(amplitude),
      fade_per_sample_(1e6 / (2.0 * kHalfFade * sample_rate)),
      dc_pole_(std::exp(-2.0 * std::numbers::pi * kDcCutoffHz / sample_rate)) {}

bool SquareWaveSynth::Add(const Tone& tone) {
  if (Full()) return false;
  Tone placed = tone;
  placed.start = std::max(placed.start, last_end_);
  if (placed.end <= placed.start) return true;
  tones_[(first_ + waiting_) % kCapacity] = placed;
  ++waiting_;
  last_end_ = placed.end;
  return true;
}

void SquareWaveSynth::TakeWaiting() {
  current_ = Waiting();
  has_current_ = true;
  first_ = (first_ + 1) % kCapacity;
  --waiting_;
}

bool SquareWaveSynth::Sounds(double t) const {
  // The fade in starts half a fade before the tone, the fade out half a fade before its end.
  const auto within = [t](const Tone& tone) {
    return t >= static_cast<double>(tone.start.count()) - kHalfFade &&
           t < static_cast<double>(tone.end.count()) - kHalfFade;
  };
  return (has_current_ && within(current_)) ||
         (waiting_ > 0 && t >= static_cast<double>(Waiting().start.count()) - kHalfFade);
}

double SquareWaveSynth::NextSound(double t) const {
  if (fade_ > 0.0 || Sounds(t)) return t;
  if (waiting_ > 0) return std::max(t, static_cast<double>(Waiting().start.count()) - kHalfFade);
  return std::numeric_limits<double>::infinity();
}

void SquareWaveSynth::Render(std::span<float> out, double start, double step) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = start + step * static_cast<double>(i);
    // The oscillator takes the next tone's pitch when that tone begins to fade in, but not
    // before the tone it plays has ended.
    while (waiting_ > 0) {
      const double switch_at = std::max(static_cast<double>(Waiting().start.count()) - kHalfFade,
                                        has_current_ ? static_cast<double>(current_.end.count())
                                                     : -std::numeric_limits<double>::infinity());
      if (t < switch_at) break;
      TakeWaiting();
    }
    fade_ = std::clamp(fade_ + (Sounds(t) ? fade_per_sample_ : -fade_per_sample_), 0.0, 1.0);

    const double dt = has_current_ ? current_.frequency_hz / static_cast<double>(sample_rate_) : 0;
    const double wave =
        fade_ > 0.0 ? amplitude_ * Smooth(fade_) * BandLimitedSquare(phase_, dt) : 0;
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;

    const double filtered = wave - dc_in_ + dc_pole_ * dc_out_;
    dc_in_ = wave;
    dc_out_ = filtered;
    out[i] = static_cast<float>(filtered);
  }
}

}  // namespace jubilora
