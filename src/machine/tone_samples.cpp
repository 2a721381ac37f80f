#include "machine/tone_samples.h"

#include <algorithm>

namespace jubilora {
namespace {

// At most this many samples are rendered between two looks for tones that begin: few enough
// that the synth's queue never overflows.
constexpr std::size_t kChunkSamples = 4096;

}  // namespace

ToneSamples::ToneSamples(int sample_rate, double amplitude, Microseconds origin)
    : sample_rate_(sample_rate), origin_(origin), synth_(sample_rate, amplitude) {}

double ToneSamples::TimeOf(std::int64_t n) const {
  return static_cast<double>(origin_.count()) +
         static_cast<double>(n) * 1e6 / static_cast<double>(sample_rate_);
}

void ToneSamples::Render(std::span<const Tone> tones, std::span<float> out) {
  while (!out.empty()) {
    const std::size_t count = std::min(kChunkSamples, out.size());
    // Every tone that begins to fade in within this chunk must be known to the synth.
    const double chunk_end = TimeOf(rendered_ + static_cast<std::int64_t>(count));
    while (next_tone_ < tones.size() && !synth_.Full() &&
           static_cast<double>(tones[next_tone_].start.count()) - SquareWaveSynth::kHalfFade <=
               chunk_end) {
      synth_.Add(tones[next_tone_++]);
    }
    synth_.Render(out.first(count), TimeOf(rendered_), 1e6 / static_cast<double>(sample_rate_));
    rendered_ += static_cast<std::int64_t>(count);
    out = out.subspan(count);
  }
}

}  // namespace jubilora
