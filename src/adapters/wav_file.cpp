/*
 * Renders a list of tones into a 16-bit mono WAV file. WriteToneWav settles the number of samples
 * first, because the header goes out ahead of the sound and already holds the sizes; WriteSamples
 * then renders and writes block by block, so memory does not grow with the length. The first
 * failed write ends the loop and comes back as kCannotWrite.
 */
#include "adapters/wav_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "adapters/staged_file.h"
#include "machine/tone_samples.h"

namespace jubilora {
namespace {

constexpr std::size_t kChunkSamples = 4096;
// The header bytes the RIFF size counts besides the samples: 4 for WAVE, 24 for the format chunk,
// 8 for the head of the data chunk.
constexpr std::uint32_t kHeaderBytesAfterSize = 36;

// Low byte first whatever the computer's own order: 0x1234 goes out as 34 12.
void Put16(std::string& bytes, std::uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, std::uint32_t value) {
  Put16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

std::string Header(std::uint32_t samples) {
  const std::uint32_t data_bytes = samples * 2;
  std::string bytes;
  bytes += "RIFF";
  Put32(bytes, kHeaderBytesAfterSize + data_bytes);
  bytes += "WAVEfmt ";
  Put32(bytes, 16);                  // size of the format chunk
  Put16(bytes, 1);                   // PCM
  Put16(bytes, 1);                   // mono
  Put32(bytes, kWavSampleRate);      // samples per second
  Put32(bytes, kWavSampleRate * 2);  // bytes per second
  Put16(bytes, 2);                   // bytes per sample
  Put16(bytes, 16);                  // bits per sample
  bytes += "data";
  Put32(bytes, data_bytes);
  return bytes;
}

bool WriteSamples(std::FILE* out, std::span<const Tone> tones, std::int64_t samples,
                  double amplitude) {
  const std::string header = Header(static_cast<std::uint32_t>(samples));
  bool written = std::fwrite(header.data(), 1, header.size(), out) == header.size();

  ToneSamples sound(kWavSampleRate, amplitude);
  std::array<float, kChunkSamples> wave{};
  std::array<char, kChunkSamples * 2> bytes{};
  for (std::int64_t first = 0; first < samples && written; first += kChunkSamples) {
    const auto count =
        static_cast<std::size_t>(std::min<std::int64_t>(kChunkSamples, samples - first));
    sound.Render(tones, std::span(wave.data(), count));
    for (std::size_t i = 0; i < count; ++i) {
      // Scaling by 32767 keeps both ends within 16 bits: 0.5 becomes 16384 and -1.0 becomes
      // -32767.
      const auto value = static_cast<std::int16_t>(
          std::lround(std::clamp(static_cast<double>(wave[i]), -1.0, 1.0) * 32767.0));
      const auto bits = static_cast<std::uint16_t>(value);
      bytes[2 * i] = static_cast<char>(bits & 0xFF);
      bytes[2 * i + 1] = static_cast<char>(bits >> 8);
    }
    written = std::fwrite(bytes.data(), 1, 2 * count, out) == 2 * count;
  }
  // The last bytes may still sit in the stream's buffer, so a full disk can show up only here.
  return written && std::fflush(out) == 0;
}

}  // namespace

WavResult WriteToneWav(const std::filesystem::path& path, std::span<const Tone> tones,
                       Microseconds until, double amplitude) {
  Microseconds end = std::max(until, Microseconds::zero());
  if (!tones.empty()) {
    // Only the last tone is looked at, so the tones must come in time order.
    end = std::max(end, tones.back().end + SquareWaveSynth::HalfFade());
  }
  if (end > kLongestToneWav) return WavResult::kTooLong;
  // Rounds up, so a begun sample counts: 1 microsecond gives 1 sample, one second exactly 48000.
  // The length check above keeps the sizes within the header's 32 bits.
  const std::int64_t samples =
      (end * kWavSampleRate + kMicrosecondsPerSecond - Microseconds{1}) / kMicrosecondsPerSecond;
  const bool written = WriteWholeFile(
      path, [&](std::FILE* out) { return WriteSamples(out, tones, samples, amplitude); });
  return written ? WavResult::kWritten : WavResult::kCannotWrite;
}

}  // namespace jubilora
