#pragma once

#include <filesystem>
#include <span>

#include "machine/host.h"
#include "machine/square_wave.h"

namespace jubilora {

constexpr int kWavSampleRate = 48'000;

// The longest sound a WAV file holds: its sizes are 32-bit, so 4 GiB of 16-bit samples, a little
// over 12 hours and 25 minutes.
constexpr Microseconds kLongestToneWav =
    (0xFFFF'FFFFLL - 36) / 2 * kMicrosecondsPerSecond / kWavSampleRate;

enum class WavResult { kWritten, kTooLong, kCannotWrite };

// Writes the sound of a run, from virtual time 0 to `until` (or the end of the last tone, if
// later), as a 16-bit mono WAV file: sample n is virtual time n / 48000 s. The tones are
// rendered as the sdl host plays them. The file takes its name only when it is whole, so no
// header tells of samples that are not there; a sound longer than kLongestToneWav is refused and
// leaves any file of that name as it was.
WavResult WriteToneWav(const std::filesystem::path& path, std::span<const Tone> tones,
                       Microseconds until, double amplitude = SquareWaveSynth::kFullAmplitude);

}  // namespace jubilora
