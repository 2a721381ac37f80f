#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

#include "machine/host.h"

namespace jubilora {

// Hands tones from the program's thread to the audio thread without a lock: one thread only
// pushes, one only pops.
class ToneRing {
 public:
  static constexpr std::size_t kCapacity = 1024;

  // False (and the tone is dropped) when the ring is full.
  bool Push(const Tone& tone) {
    const std::size_t written = written_.load(std::memory_order_relaxed);
    if (written - read_.load(std::memory_order_acquire) == kCapacity) return false;
    tones_[written % kCapacity] = tone;
    written_.store(written + 1, std::memory_order_release);
    return true;
  }

  std::optional<Tone> Pop() {
    const std::size_t read = read_.load(std::memory_order_relaxed);
    if (read == written_.load(std::memory_order_acquire)) return std::nullopt;
    const Tone tone = tones_[read % kCapacity];
    read_.store(read + 1, std::memory_order_release);
    return tone;
  }

 private:
  std::array<Tone, kCapacity> tones_{};
  std::atomic<std::size_t> written_{0};
  std::atomic<std::size_t> read_{0};
};

}  // namespace jubilora
