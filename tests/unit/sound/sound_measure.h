#pragma once

#include <cmath>
#include <cstddef>
#include <span>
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

}  // namespace jubilora::test
