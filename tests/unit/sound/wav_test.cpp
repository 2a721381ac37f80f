#include "adapters/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "unit/sound/sound_measure.h"

namespace jubilora {
namespace {

struct ExpectedNote {
  double start_ms;
  double end_ms;
  double frequency_hz;
};

// A tune through the headless host's recording: every note is found in the file's samples at
// its time, for its sounding length and at its pitch.
TEST(SoundRecording, NotesInTheWavHaveTheirPitchAndLength) {
  test::TestMachine t;
  const auto wav = t.folder.path() / "run.wav";
  t.host.RecordSound(wav);
  // Eighths at tempo 150 last 200 ms and sound 175 ms; the staccato quarter sounds 300 of 400.
  t.machine.PlayMusic("MBT150L8P8O4CEGO5CP8O3MSA4");
  t.machine.PlayMusic("MFP8");
  t.machine.Shutdown();

  const std::vector<float> samples = test::ReadWav(test::ReadFileBytes(wav));
  const std::vector<ExpectedNote> expected = {
      {200, 375, 1047}, {400, 575, 1319}, {600, 775, 1568}, {800, 975, 2093}, {1200, 1500, 880},
  };
  const std::vector<test::HeardNote> heard = test::FindNotes(samples, kWavSampleRate, 0.25);
  ASSERT_EQ(heard.size(), expected.size());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_NEAR(heard[i].start_ms, expected[i].start_ms, 1.0) << "note " << i;
    EXPECT_NEAR(heard[i].end_ms, expected[i].end_ms, 1.0) << "note " << i;
    EXPECT_NEAR(heard[i].frequency_hz, expected[i].frequency_hz, 1.0) << "note " << i;
  }
  // The file runs to the end of the run, when MFP8 has returned.
  EXPECT_NEAR(static_cast<double>(samples.size()) / kWavSampleRate, 1.6, 0.001);
}

TEST(SoundRecording, ARunWithoutMusicIsSilence) {
  test::TestMachine t;
  const auto wav = t.folder.path() / "quiet.wav";
  t.host.RecordSound(wav);
  t.machine.Spend(kMicrosecondsPerSecond / 2);
  t.machine.Shutdown();
  const std::vector<float> samples = test::ReadWav(test::ReadFileBytes(wav));
  EXPECT_EQ(samples.size(), 24'000u);
  for (const float sample : samples) ASSERT_EQ(sample, 0.0F);
}

TEST(SoundRecording, AFileThatCannotBeWrittenIsReported) {
  test::TestMachine t;
  t.host.RecordSound(t.folder.path() / "no-such-folder" / "run.wav");
  t.machine.PlayMusic("C");
  EXPECT_THROW(t.machine.Shutdown(), KeyScriptError);
}

// A WAV file's sizes are 32-bit: a longer run is refused with a message instead of a file whose
// header does not match its samples, and a file of that name from before is left as it was.
TEST(SoundRecording, ARunLongerThanAWavHoldsIsRefused) {
  test::TestMachine t;
  const auto wav = t.folder.Write("long.wav", "an older recording");
  t.host.RecordSound(wav);
  t.machine.Spend(kLongestToneWav + Microseconds{1});
  try {
    t.machine.Shutdown();
    FAIL() << "written";
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("longer than a WAV file holds (12 h 25 min)"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(test::ReadFileBytes(wav), "an older recording");
}

}  // namespace
}  // namespace jubilora
