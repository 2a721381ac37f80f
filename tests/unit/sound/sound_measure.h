#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace jubilora::test {

// A note as found in rendered samples: where it reaches half its loudness on the way in and
// on the way out, and its pitch from the zero crossings in between.
struct HeardNote {
  double start_ms = 0;
  double end_ms = 0;
  double frequency_hz = 0;
};

// Edges of a square wave dip through zero for a sample or two; a stretch below `threshold`
// shorter than this is not a gap between notes.
constexpr double kLongestDipMs = 0.5;
// The zero crossings are counted this far inside the note, away from its fades.
constexpr double kCountingMarginMs = 3.0;

// The frequency of a square wave from its zero crossings between samples `first` and `last`:
// the crossing times are interpolated between samples, and two crossings make a period.
inline double CrossingFrequency(std::span<const float> samples, int rate, std::size_t first,
                                std::size_t last) {
  std::vector<double> crossings;
  for (std::size_t i = first; i + 1 <= last && i + 1 < samples.size(); ++i) {
    const double a = samples[i];
    const double b = samples[i + 1];
    if ((a < 0) != (b < 0)) crossings.push_back(static_cast<double>(i) + a / (a - b));
  }
  if (crossings.size() < 3) return 0;
  const double seconds = (crossings.back() - crossings.front()) / rate;
  return static_cast<double>(crossings.size() - 1) / (2 * seconds);
}

// Every note in `samples`: stretches where the wave reaches `threshold` (half its peak).
inline std::vector<HeardNote> FindNotes(std::span<const float> samples, int rate,
                                        double threshold) {
  const auto longest_dip = static_cast<std::size_t>(kLongestDipMs * rate / 1000);
  const auto margin = static_cast<std::size_t>(kCountingMarginMs * rate / 1000);
  std::vector<HeardNote> notes;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (std::fabs(samples[i]) < threshold) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    std::size_t last = i;
    for (std::size_t quiet = 0; i < samples.size() && quiet <= longest_dip; ++i) {
      if (std::fabs(samples[i]) >= threshold) {
        last = i;
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    HeardNote note;
    note.start_ms = 1000.0 * static_cast<double>(first) / rate;
    note.end_ms = 1000.0 * static_cast<double>(last + 1) / rate;
    if (last > first + 2 * margin) {
      note.frequency_hz = CrossingFrequency(samples, rate, first + margin, last - margin);
    }
    notes.push_back(note);
    i = last + 1;
  }
  return notes;
}

inline std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
  }
  return value;
}

inline std::uint16_t Little16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// The samples of a 16-bit mono WAV file at 48000 Hz, as fractions of full scale.
inline std::vector<float> ReadWav(const std::string& bytes) {
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Little16(bytes, 20), 1);        // PCM
  EXPECT_EQ(Little16(bytes, 22), 1);        // mono
  EXPECT_EQ(Little32(bytes, 24), 48'000u);  // samples per second
  EXPECT_EQ(Little16(bytes, 34), 16);       // bits
  EXPECT_EQ(bytes.substr(36, 4), "data");
  const std::uint32_t data_bytes = Little32(bytes, 40);
  EXPECT_EQ(Little32(bytes, 4), data_bytes + 36);
  EXPECT_EQ(bytes.size(), 44u + data_bytes);
  std::vector<float> samples;
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    samples.push_back(static_cast<float>(static_cast<std::int16_t>(Little16(bytes, at))) /
                      32767.0F);
  }
  return samples;
}

}  // namespace jubilora::test
