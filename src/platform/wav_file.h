#pragma once

#include <filesystem>
#include <span>

#include "platform/host/host.h"
#include "platform/square_wave.h"

namespace jubilora {

constexpr int kWavSampleRate = 48'000;

// Writes the sound of a run, from virtual time 0 to `until` (or the end of the last tone, if
// later), as a 16-bit mono WAV file: sample n is virtual time n / 48000 s. The tones are
// rendered as the sdl host plays them. False when the file cannot be written.
bool WriteToneWav(const std::filesystem::path& path, std::span<const Tone> tones,
                  Microseconds until, double amplitude = SquareWaveSynth::kFullAmplitude);

}  // namespace jubilora
