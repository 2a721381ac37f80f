#include "hosts/sdl/tone_stream.h"

#include <algorithm>
#include <cmath>

namespace jubilora {

ToneStream::ToneStream(int sample_rate, double amplitude)
    : synth_(sample_rate, amplitude), sample_time_(1e6 / sample_rate) {}

void ToneStream::Sync(Microseconds virtual_now, Microseconds wall_now) {
  wall_minus_virtual_.store(wall_now - virtual_now, std::memory_order_relaxed);
  if (!synced_.load(std::memory_order_relaxed)) {
    first_synced_.store(virtual_now, std::memory_order_relaxed);
    synced_.store(true, std::memory_order_release);
  }
}

void ToneStream::Fill(std::span<float> out, Microseconds wall_now) {
  while (!synth_.Full()) {
    const std::optional<Tone> tone = ring_.Pop();
    if (!tone) break;
    synth_.Add(*tone);
  }
  if (!synced_.load(std::memory_order_acquire)) {
    std::fill(out.begin(), out.end(), 0.0F);
    return;
  }

  const auto target = static_cast<double>(
      (wall_now - wall_minus_virtual_.load(std::memory_order_relaxed) - kLatency).count());
  // The sound starts where virtual time stood at the first Sync, however late the device
  // asks for its first buffer.
  if (!started_) {
    position_ =
        static_cast<double>((first_synced_.load(std::memory_order_relaxed) - kLatency).count());
    started_ = true;
  }
  if (target - position_ > static_cast<double>(kLongestLag.count())) {
    position_ = std::min(target, synth_.NextSound(position_));
  }
  const double lag = target - position_;

  // A buffer reaching past the present could begin a tone that is not queued yet; in a silence
  // the sound waits instead.
  const double buffer_end = position_ + sample_time_ * static_cast<double>(out.size());
  const bool past_present =
      buffer_end > target + static_cast<double>(kLatency.count()) - SquareWaveSynth::kHalfFade;
  double step = sample_time_;
  if (past_present && synth_.NextSound(position_) > position_) {
    step = 0.0;
  } else if (std::abs(lag) > static_cast<double>(kDeadBand.count())) {
    step *= 1.0 + std::clamp(lag / kSettleTime, -kMostCorrection, kMostCorrection);
  }
  synth_.Render(out, position_, step);
  position_ += step * static_cast<double>(out.size());
  position_shown_.store(Microseconds{static_cast<Microseconds::rep>(position_)},
                        std::memory_order_relaxed);
}

}  // namespace jubilora
