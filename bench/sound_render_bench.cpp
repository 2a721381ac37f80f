// What the sound costs: rendering a minute of music to samples (target: at least 100 times
// faster than it plays), and the audio callback's worst time for one device buffer (target:
// under 5% of the buffer's own 21 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string_view>
#include <vector>

#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/tone_stream.h"
#include "machine/music_notation.h"
#include "machine/square_wave.h"
#include "thread_time.h"

namespace jubilora {
namespace {

constexpr int kRate = 48'000;
constexpr Microseconds kMinute = 60 * kMicrosecondsPerSecond;
constexpr double kRenderTargetTimesFaster = 100.0;
constexpr double kCallbackTargetPercent = 5.0;

// A minute of the birthday tune, played over and over, as the music service schedules it.
std::vector<Tone> MinuteOfMusic() {
  constexpr std::string_view kTune[] = {"T150L4MBMNO4C8C8", "DCFE2C8C8DCGF2C8", "C8O5CO4AFED2",
                                        "T150B-8B-8AFGF2"};
  std::vector<Tone> tones;
  MusicState state;
  Microseconds at{};
  while (at < kMinute) {
    for (const std::string_view music : kTune) {
      MusicStringReader reader(music, state);
      while (const std::optional<MusicNote> note = reader.Next()) {
        if (note->frequency_hz > 0) tones.push_back({at, at + note->sounding, note->frequency_hz});
        at += note->length;
      }
    }
  }
  return tones;
}

void BM_RenderMinuteOfMusic(benchmark::State& state) {
  const std::vector<Tone> tones = MinuteOfMusic();
  std::vector<float> buffer(SdlAudio::kBufferFrames);
  const double buffer_time = 1e6 * SdlAudio::kBufferFrames / kRate;
  double seconds = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    SquareWaveSynth synth(kRate, SquareWaveSynth::kFullAmplitude);
    std::size_t next = 0;
    for (double t = 0; t < static_cast<double>(kMinute.count()); t += buffer_time) {
      while (next < tones.size() &&
             static_cast<double>(tones[next].start.count()) < t + 2 * buffer_time) {
        synth.Add(tones[next++]);
      }
      synth.Render(buffer, t, 1e6 / kRate);
      benchmark::DoNotOptimize(buffer.data());
    }
    seconds += ThreadSeconds() - start;
  }
  const double times_faster = 60.0 * static_cast<double>(state.iterations()) / seconds;
  state.counters["times_faster_than_playing"] = times_faster;
  state.counters["target_at_least"] = kRenderTargetTimesFaster;
}
BENCHMARK(BM_RenderMinuteOfMusic)->Unit(benchmark::kMillisecond);

// The callback as the device calls it, every buffer of a minute of music, with the host's Sync
// in between; the worst single call counts.
void BM_AudioCallbackWorstTime(benchmark::State& state) {
  const std::vector<Tone> tones = MinuteOfMusic();
  std::vector<float> buffer(SdlAudio::kBufferFrames);
  const double buffer_time = 1e6 * SdlAudio::kBufferFrames / kRate;
  double worst = 0;
  double total = 0;
  double calls = 0;
  for (auto _ : state) {
    ToneStream stream(kRate, SquareWaveSynth::kFullAmplitude);
    for (const Tone& tone : tones) {
      if (!stream.Queue(tone)) break;
    }
    std::size_t queued = std::min(tones.size(), ToneRing::kCapacity);
    for (double wall = 0; wall < static_cast<double>(kMinute.count()); wall += buffer_time) {
      while (queued < tones.size() && stream.Queue(tones[queued])) ++queued;
      stream.Sync(Microseconds{static_cast<Microseconds::rep>(wall)},
                  Microseconds{static_cast<Microseconds::rep>(wall)});
      const double start = ThreadSeconds();
      stream.Fill(buffer, Microseconds{static_cast<Microseconds::rep>(wall)});
      const double spent = ThreadSeconds() - start;
      worst = std::max(worst, spent);
      total += spent;
      ++calls;
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  const double percent = 100.0 * worst / (buffer_time / 1e6);
  state.counters["mean_us"] = total / calls * 1e6;
  state.counters["worst_us"] = worst * 1e6;
  state.counters["worst_percent_of_buffer"] = percent;
  state.counters["target_percent_below"] = kCallbackTargetPercent;
}
BENCHMARK(BM_AudioCallbackWorstTime)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace jubilora
