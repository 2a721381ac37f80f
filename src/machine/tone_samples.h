#pragma once

#include <cstdint>
#include <span>

#include "machine/host.h"
#include "machine/square_wave.h"

namespace jubilora {

// The tones of a run rendered as consecutive samples, the way the WAV file and an exported
// video hold them: sample n is virtual time `origin` + n / sample_rate seconds.
class ToneSamples {
 public:
  ToneSamples(int sample_rate, double amplitude, Microseconds origin = {});

  // Renders the next out.size() samples. `tones` holds the run's tones so far in order of time;
  // later calls may see more tones at its end, never changed ones.
  void Render(std::span<const Tone> tones, std::span<float> out);

  std::int64_t Rendered() const { return rendered_; }
  // The virtual time of sample n.
  double TimeOf(std::int64_t n) const;

 private:
  int sample_rate_;
  Microseconds origin_;
  SquareWaveSynth synth_;
  std::size_t next_tone_ = 0;
  std::int64_t rendered_ = 0;
};

}  // namespace jubilora
