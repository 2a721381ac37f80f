#pragma once

#include <atomic>
#include <span>

#include "hosts/sdl/tone_ring.h"
#include "machine/square_wave.h"

namespace jubilora {

// Plays the music service's tones on an audio device's sample clock, kept in step with the
// virtual clock. The program's thread queues tones and says where virtual time stands; the
// audio thread fills the device's buffers, taking no lock and allocating nothing.
//
// The sound trails virtual time by kLatency, so that a tone queued at the present moment is
// known before its turn comes. Small differences between the device's clock and wall time are
// taken up by running the sound's timeline up to 0.2 % faster or slower (the pitch does not
// change). When the sound has fallen far behind (the device stalled, the machine skipped
// modelled time), it catches up in the next silence, never by cutting a note. When it would
// run past the present moment of virtual time (the program stood still, the device asks too
// fast), it waits in silence.
class ToneStream {
 public:
  static constexpr Microseconds kLatency{40'000};
  static constexpr Microseconds kLongestLag{100'000};
  static constexpr Microseconds kDeadBand{5'000};
  static constexpr double kSettleTime = 2'000'000.0;
  static constexpr double kMostCorrection = 0.002;

  ToneStream(int sample_rate, double amplitude);

  // The program's thread: a tone to play. False when the ring is full and it is dropped.
  bool Queue(const Tone& tone) { return ring_.Push(tone); }
  // The program's thread: virtual time is `virtual_now` at wall time `wall_now`.
  void Sync(Microseconds virtual_now, Microseconds wall_now);

  // The audio thread: the next buffer of samples, asked for at wall time `wall_now`. Silent
  // until the first Sync.
  void Fill(std::span<float> out, Microseconds wall_now);

  // Any thread: the virtual time the samples handed out so far reach.
  Microseconds Position() const { return position_shown_.load(std::memory_order_relaxed); }

 private:
  ToneRing ring_;
  std::atomic<bool> synced_{false};
  std::atomic<Microseconds> first_synced_{};
  std::atomic<Microseconds> wall_minus_virtual_{};
  std::atomic<Microseconds> position_shown_{};

  // Owned by the audio thread.
  SquareWaveSynth synth_;
  double sample_time_;
  bool started_ = false;
  double position_ = 0.0;
};

}  // namespace jubilora
