#include "machine/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "unit/sound/sound_measure.h"

namespace jubilora {
namespace {

constexpr int kRate = 48'000;
constexpr double kSampleTime = 1e6 / kRate;
constexpr double kAmplitude = SquareWaveSynth::kFullAmplitude;

// `milliseconds` of the tones from virtual time 0, in one go.
std::vector<float> Render(const std::vector<Tone>& tones, double milliseconds,
                          double amplitude = kAmplitude) {
  SquareWaveSynth synth(kRate, amplitude);
  for (const Tone& tone : tones) EXPECT_TRUE(synth.Add(tone));
  std::vector<float> samples(static_cast<std::size_t>(milliseconds * kRate / 1000));
  synth.Render(samples, 0.0, kSampleTime);
  return samples;
}

std::size_t SampleAt(double milliseconds) {
  return static_cast<std::size_t>(milliseconds * kRate / 1000);
}

double Peak(const std::vector<float>& samples, double from_ms, double to_ms) {
  double peak = 0;
  for (std::size_t i = SampleAt(from_ms); i < SampleAt(to_ms); ++i) {
    peak = std::max(peak, static_cast<double>(std::fabs(samples[i])));
  }
  return peak;
}

TEST(SquareWave, PeaksAtMinusSixDecibelsAndFollowsTheVolume) {
  const std::vector<Tone> tones = {{Microseconds{10'000}, Microseconds{310'000}, 523}};
  EXPECT_NEAR(Peak(Render(tones, 320), 20, 300), 0.5, 0.03);
  EXPECT_NEAR(Peak(Render(tones, 320, kAmplitude / 4), 20, 300), 0.125, 0.01);
}

// Two legato notes of one pitch sound exactly like one note of both lengths: the oscillator's
// phase runs on and nothing marks the boundary.
TEST(SquareWave, LegatoNotesOfOnePitchJoinWithoutATrace) {
  const std::vector<float> two = Render({{Microseconds{10'000}, Microseconds{130'000}, 1047},
                                         {Microseconds{130'000}, Microseconds{250'000}, 1047}},
                                        260);
  const std::vector<float> one = Render({{Microseconds{10'000}, Microseconds{250'000}, 1047}}, 260);
  EXPECT_EQ(two, one);
}

// Across a change of pitch no half wave is shorter than the higher note's: the wave is not
// restarted at the boundary.
TEST(SquareWave, PhaseRunsOnAcrossAChangeOfPitch) {
  const std::vector<float> samples = Render({{Microseconds{10'000}, Microseconds{100'000}, 523},
                                             {Microseconds{100'000}, Microseconds{200'000}, 659}},
                                            210);
  double previous = -1;
  double shortest = 1e9;
  for (std::size_t i = SampleAt(50); i < SampleAt(150); ++i) {
    const double a = samples[i];
    const double b = samples[i + 1];
    if ((a < 0) == (b < 0)) continue;
    const double crossing = static_cast<double>(i) + a / (a - b);
    if (previous >= 0) shortest = std::min(shortest, crossing - previous);
    previous = crossing;
  }
  EXPECT_GT(shortest, kRate / (2.0 * 659) - 0.5);
}

// A tone fades in and out over 2 ms centred on its start and end: nothing jumps, and it is at
// half loudness exactly at its times.
TEST(SquareWave, FadesInAndOutWithoutAClick) {
  const std::vector<float> samples =
      Render({{Microseconds{20'000}, Microseconds{120'000}, 880}}, 140);
  EXPECT_EQ(Peak(samples, 0, 18.9), 0.0);
  EXPECT_LT(Peak(samples, 19.0, 19.1), 0.01);
  EXPECT_NEAR(Peak(samples, 19.97, 20.03), 0.25, 0.02);
  EXPECT_NEAR(Peak(samples, 21.0, 30.0), 0.5, 0.02);
  EXPECT_NEAR(Peak(samples, 119.97, 120.03), 0.25, 0.02);
  EXPECT_LT(Peak(samples, 121.0, 140.0), 0.01);

  // The largest step from one sample to the next is no larger on the way in than in the
  // middle of the tone, where it is the wave's own edges.
  const auto largest_step = [&](double from_ms, double to_ms) {
    double step = 0;
    for (std::size_t i = SampleAt(from_ms); i < SampleAt(to_ms); ++i) {
      step = std::max(step, static_cast<double>(std::fabs(samples[i + 1] - samples[i])));
    }
    return step;
  };
  EXPECT_LT(largest_step(18.0, 19.5), 0.05);
  EXPECT_LE(largest_step(18.0, 22.0), largest_step(50.0, 60.0));
}

// A note that ends half way through a period leaves the plain wave off centre; the sound has
// no DC all the same.
TEST(SquareWave, HasNoDc) {
  const std::vector<float> samples =
      Render({{Microseconds{10'000}, Microseconds{17'500}, 100}}, 1000);
  const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
  EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 1e-5);
}

TEST(SquareWave, ATimeStandingStillKeepsTheSilence) {
  SquareWaveSynth synth(kRate, kAmplitude);
  synth.Add({Microseconds{50'000}, Microseconds{80'000}, 440});
  std::vector<float> samples(4800);
  synth.Render(samples, 40'000, 0.0);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0F; }));
  EXPECT_EQ(synth.NextSound(40'000), 50'000 - SquareWaveSynth::kHalfFade);
}

TEST(SquareWave, NextSoundIsNowWhileATonePlaysAndInfinityWhenNoneWaits) {
  SquareWaveSynth synth(kRate, kAmplitude);
  EXPECT_TRUE(std::isinf(synth.NextSound(0)));
  synth.Add({Microseconds{1'000}, Microseconds{21'000}, 440});
  std::vector<float> samples(480);
  synth.Render(samples, 0, kSampleTime);  // to 10 ms, in the middle of the tone
  EXPECT_EQ(synth.NextSound(10'000), 10'000);
  synth.Render(samples, 10'000, kSampleTime);
  synth.Render(samples, 20'000, kSampleTime);  // to 30 ms: faded out
  EXPECT_TRUE(std::isinf(synth.NextSound(30'000)));
}

TEST(SquareWave, ATonePlacedOverThePreviousOneWaitsForItsEnd) {
  const std::vector<float> samples = Render({{Microseconds{10'000}, Microseconds{60'000}, 1047},
                                             {Microseconds{30'000}, Microseconds{80'000}, 2093}},
                                            100);
  const std::vector<test::HeardNote> heard = test::FindNotes(samples, kRate, 0.25);
  ASSERT_EQ(heard.size(), 1u);  // one legato stretch: 1047 Hz, then 2093 Hz from 60 ms
  EXPECT_NEAR(heard[0].end_ms, 80.0, 0.1);
  EXPECT_NEAR(test::CrossingFrequency(samples, kRate, SampleAt(65), SampleAt(75)), 2093, 2);
}

TEST(SquareWave, HoldsAtMostItsCapacityOfWaitingTones) {
  SquareWaveSynth synth(kRate, kAmplitude);
  for (std::size_t i = 0; i < SquareWaveSynth::kCapacity; ++i) {
    const auto start = static_cast<Microseconds>(i) * 1000;
    ASSERT_TRUE(synth.Add({start, start + Microseconds{500}, 440}));
  }
  EXPECT_TRUE(synth.Full());
  EXPECT_FALSE(synth.Add({Microseconds{1'000'000}, Microseconds{1'000'500}, 440}));
}

}  // namespace
}  // namespace jubilora
