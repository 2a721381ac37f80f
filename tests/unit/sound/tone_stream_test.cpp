#include "hosts/sdl/tone_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/case_names.h"
#include "unit/sound/sound_measure.h"

namespace jubilora {
namespace {

constexpr int kRate = 48'000;
constexpr std::size_t kFrames = 1024;
constexpr double kBufferTime = 1e6 * kFrames / kRate;

// An audio device asking the stream for buffers, its sample clock `speed` times as fast as wall
// time, and a host keeping virtual time in step with wall time (virtual = wall - offset).
struct Device {
  explicit Device(double device_speed = 1.0) : speed(device_speed) {}

  // Runs the device until wall time `until`, syncing as the host does before each buffer.
  void RunUntil(double until) {
    while (wall < until) {
      stream.Sync(VirtualNow(), Microseconds{static_cast<Microseconds::rep>(wall)});
      Buffer();
    }
  }

  // One buffer, asked for at the current wall time; the host says nothing new.
  void Buffer() {
    std::vector<float> buffer(kFrames);
    stream.Fill(buffer, Microseconds{static_cast<Microseconds::rep>(wall)});
    buffer_walls.push_back(wall);
    heard.insert(heard.end(), buffer.begin(), buffer.end());
    wall += kBufferTime / speed;
  }

  Microseconds VirtualNow() const {
    return Microseconds{static_cast<Microseconds::rep>(wall)} - offset;
  }

  // The wall time at which sample `i` was played.
  double WallOfSample(double i) const {
    const auto buffer = static_cast<std::size_t>(i) / kFrames;
    return buffer_walls[buffer] + (i - static_cast<double>(buffer * kFrames)) * 1e6 / kRate / speed;
  }

  // Every note heard, with its start and end in wall time (ms) and its pitch.
  std::vector<test::HeardNote> Notes() const {
    std::vector<test::HeardNote> notes = test::FindNotes(heard, kRate, 0.25);
    for (test::HeardNote& note : notes) {
      note.start_ms = WallOfSample(note.start_ms * kRate / 1000) / 1000;
      note.end_ms = WallOfSample(note.end_ms * kRate / 1000) / 1000;
    }
    return notes;
  }

  double speed;
  ToneStream stream{kRate, SquareWaveSynth::kFullAmplitude};
  double wall = 5'000'000;
  Microseconds offset{5'000'000};
  std::vector<double> buffer_walls;
  std::vector<float> heard;
};

constexpr double kLatencyMs = static_cast<double>(ToneStream::kLatency.count()) / 1000.0;

TEST(ToneStream, IsSilentUntilTheFirstSync) {
  Device device;
  device.stream.Queue({Microseconds{0}, Microseconds{100'000}, 440});
  for (int i = 0; i < 10; ++i) device.Buffer();
  EXPECT_TRUE(
      std::all_of(device.heard.begin(), device.heard.end(), [](float s) { return s == 0; }));
}

TEST(ToneStream, PlaysEachToneAtItsTimeOneLatencyLater) {
  Device device;
  device.stream.Queue({Microseconds{500'000}, Microseconds{600'000}, 1047});
  device.stream.Queue({Microseconds{700'000}, Microseconds{750'000}, 2093});
  device.RunUntil(6'000'000);
  const std::vector<test::HeardNote> notes = device.Notes();
  ASSERT_EQ(notes.size(), 2u);
  // Virtual time 0 is wall time 5 s.
  EXPECT_NEAR(notes[0].start_ms, 5500 + kLatencyMs, 1.0);
  EXPECT_NEAR(notes[0].end_ms, 5600 + kLatencyMs, 1.0);
  EXPECT_NEAR(notes[0].frequency_hz, 1047, 1.0);
  EXPECT_NEAR(notes[1].start_ms, 5700 + kLatencyMs, 1.0);
  EXPECT_NEAR(notes[1].frequency_hz, 2093, 1.0);
}

class DeviceClockOff : public ::testing::TestWithParam<double> {};

// Over five minutes a device clock 0.1 % off would put the sound 300 ms out; the stream keeps
// it within a few milliseconds, and the pitch stays exact on the device's own clock.
TEST_P(DeviceClockOff, DoesNotDriftOverAWholeShow) {
  Device device(GetParam());
  constexpr Microseconds kLate{299'000'000};
  device.stream.Queue({kLate, kLate + Microseconds{200'000}, 1047});
  device.RunUntil(5'000'000 + static_cast<double>(kLate.count()) + 500'000);
  const std::vector<test::HeardNote> notes = device.Notes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].start_ms,
              (5'000'000 + static_cast<double>(kLate.count())) / 1000.0 + kLatencyMs, 8.0);
  EXPECT_NEAR(notes[0].frequency_hz, 1047, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DeviceClockOff, ::testing::Values(0.999, 1.001), test::ByValue());

// The machine skips five seconds of virtual time while a note sounds: the note is played to
// its end, and the sound catches up in the silence after it.
TEST(ToneStream, CatchesUpInASilenceWithoutCuttingANote) {
  Device device;
  device.stream.Queue({Microseconds{100'000}, Microseconds{400'000}, 880});
  device.RunUntil(5'250'000);
  device.offset -= Microseconds{5'000'000};
  device.stream.Queue({Microseconds{5'500'000}, Microseconds{5'600'000}, 1319});
  device.RunUntil(6'000'000);
  const std::vector<test::HeardNote> notes = device.Notes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NEAR(notes[0].end_ms - notes[0].start_ms, 300, 1.0);
  // Virtual 5.5 s is due at wall 5.5 s now.
  EXPECT_NEAR(notes[1].start_ms, 5500 + kLatencyMs, 1.0);
}

// A device that asks faster than wall time (or a program that stood still) gets silence once
// the sound has run ahead of virtual time, so a tone queued at the present moment is not cut.
TEST(ToneStream, WaitsInSilenceWhenAheadOfVirtualTime) {
  Device device;
  device.RunUntil(5'100'000);
  const Microseconds now = device.VirtualNow();
  std::vector<float> raced(kFrames);
  for (int i = 0; i < 50; ++i) device.stream.Fill(raced, now + device.offset);
  EXPECT_LE(static_cast<double>(device.stream.Position().count()),
            static_cast<double>(now.count()) - SquareWaveSynth::kHalfFade);
  device.stream.Queue({now, now + Microseconds{100'000}, 1568});
  device.RunUntil(5'400'000);
  const std::vector<test::HeardNote> notes = device.Notes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].end_ms - notes[0].start_ms, 100, 1.0);
}

}  // namespace
}  // namespace jubilora
