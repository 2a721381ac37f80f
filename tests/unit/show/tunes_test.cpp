#include "show/tunes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_cycle.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

struct SceneTunes {
  const char* name;
  void (*fill)(ShowContext&);
  int entries;                // played 1, 2, ... in turn
  std::size_t notes;          // notes and pauses queued
  std::size_t tones;          // of which sound
  double seconds;             // how long the music lasts
  std::vector<int> first_hz;  // the pitches of the first notes
};

void PrintTo(const SceneTunes& c, std::ostream* out) {
  *out << c.name;
}

class SceneMusic : public ::testing::TestWithParam<SceneTunes> {};

// A scene's strings played in the background return at once; TuneFinish returns when the last
// note has ended, which gives the length of the scene's music.
TEST_P(SceneMusic, PlaysInTheBackgroundForItsLength) {
  const SceneTunes& c = GetParam();
  test::TestProgram t;
  t.program.show.state.TuneFinish = "MFP8";
  c.fill(t.program.show);
  for (int entry = 1; entry <= c.entries; ++entry) PlayTune(t.program.show, entry);
  EXPECT_EQ(t.machine.clock().Now(), Microseconds{});
  EXPECT_EQ(t.machine.music().QueuedNotes(), c.notes);
  const std::vector<Tone>& tones = t.host.Tones();
  ASSERT_EQ(tones.size(), c.tones);
  for (std::size_t i = 0; i < c.first_hz.size(); ++i) {
    EXPECT_EQ(tones[i].frequency_hz, c.first_hz[i]) << "note " << i;
  }

  FinishTunes(t.program.show);
  EXPECT_NEAR(static_cast<double>(t.machine.clock().Now().count()) / 1e6, c.seconds, 0.0001);
  EXPECT_EQ(t.machine.music().State().mode, PlayMode::kForeground);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneMusic,
    ::testing::Values(
        // C C D C F E: octave 4.
        SceneTunes{
            "Birthday", FillBirthdayTune, 4, 25, 25, 10.0, {1047, 1047, 1175, 1047, 1397, 1319}},
        // D. A. C. A. from octave 4 down to 3 and back.
        SceneTunes{"SecondScene", FillSecondSceneTunes, 6, 57, 57, 25.6, {1175, 880, 1047, 880}},
        // D, a pause, D an octave up, B A F#.
        SceneTunes{
            "ThirdScene", FillThirdSceneTunes, 8, 64, 60, 21.7647, {587, 1175, 988, 880, 740}}),
    [](const ::testing::TestParamInfo<SceneTunes>& c) { return std::string(c.param.name); });

TEST(Tunes, SecondScenesLastEntryStartsInTheOctaveTheOneBeforeLeft) {
  test::TestProgram t;
  FillSecondSceneTunes(t.program.show);
  for (int entry = 1; entry <= 5; ++entry) PlayTune(t.program.show, entry);
  const std::size_t before = t.host.Tones().size();
  PlayTune(t.program.show, 6);
  const Tone& first = t.host.Tones()[before];
  EXPECT_EQ(first.frequency_hz, 587);  // D of octave 3, not 1175 of octave 4
  // Default length 4 at tempo 225, normal articulation: 7/8 of 266,667 us.
  EXPECT_EQ(first.end - first.start, Microseconds{233'333});
}

// The third scene plays staccato; the birthday tune after it sets normal articulation again.
TEST(Tunes, TheBirthdayTuneAfterTheThirdSceneIsNotStaccato) {
  test::TestProgram t;
  FillThirdSceneTunes(t.program.show);
  for (int entry = 1; entry <= 8; ++entry) PlayTune(t.program.show, entry);
  const Tone third = t.host.Tones().back();
  EXPECT_EQ(third.end - third.start, Microseconds{705'882});  // 3/4 of a whole note at tempo 255

  FillBirthdayTune(t.program.show);
  const std::size_t before = t.host.Tones().size();
  PlayTune(t.program.show, 1);
  const Tone first = t.host.Tones()[before];
  EXPECT_EQ(first.end - first.start,
            Microseconds{175'000});  // an eighth at 150 sounds 7/8 of 200 ms
  EXPECT_EQ(t.machine.music().State().articulation, Articulation::kNormal);
}

TEST(Tunes, EntriesASceneDoesNotFillKeepTheEarlierStrings) {
  test::TestProgram t;
  EXPECT_EQ(t.program.show.state.Tunes[5], "");
  FillThirdSceneTunes(t.program.show);
  FillBirthdayTune(t.program.show);
  EXPECT_EQ(t.program.show.state.Tunes[1], "T150L4MBMNO4C8C8");
  EXPECT_EQ(t.program.show.state.Tunes[5], "o3l4dp4o4do3baf#l2a.");
}

TEST(Tunes, TuneFinishWithNothingPlayingReturnsAtOnce) {
  test::TestProgram t;
  StartUp(t.program);
  const Microseconds now = t.machine.clock().Now();
  FinishTunes(t.program.show);
  EXPECT_EQ(t.machine.clock().Now(), now);
  EXPECT_TRUE(t.host.Tones().empty());
  EXPECT_EQ(t.machine.music().QueuedNotes(), 1u);  // its eighth rest runs on
}

struct ChirpCase {
  const char* name;
  bool after_a_show;
  Microseconds note_length;  // a 1/64 note at the tempo the music is left at
};

class MenuChirp : public ::testing::TestWithParam<ChirpCase> {};

TEST_P(MenuChirp, IsASharpAndBOfOctaveFourInTheStateTheMusicIsIn) {
  const ChirpCase& c = GetParam();
  test::TestProgram t;
  t.program.show.state.TuneFinish = "MFP8";
  if (c.after_a_show) {
    FillBirthdayTune(t.program.show);
    for (int entry = 1; entry <= 4; ++entry) PlayTune(t.program.show, entry);
    FinishTunes(t.program.show);
  }
  const std::size_t before = t.host.Tones().size();
  const Microseconds start =
      t.machine.clock().Now() + (c.after_a_show ? Microseconds{200'000} : Microseconds{});
  PlayMenuChirp(t.program.show);
  ASSERT_EQ(t.host.Tones().size(), before + 2);
  const Tone a_sharp = t.host.Tones()[before];
  const Tone b = t.host.Tones()[before + 1];
  EXPECT_EQ(a_sharp.frequency_hz, 1865);
  EXPECT_EQ(b.frequency_hz, 1976);
  // Foreground: the chirp waits for TuneFinish's rest, and returns as its last note begins.
  EXPECT_EQ(a_sharp.start, start);
  EXPECT_EQ(b.start, start + c.note_length);
  EXPECT_EQ(t.machine.clock().Now(), b.start);
}

INSTANTIATE_TEST_SUITE_P(
    States, MenuChirp,
    ::testing::Values(ChirpCase{"BeforeTheFirstShow", false, Microseconds{31'250}},
                      ChirpCase{"AfterAShow", true, Microseconds{25'000}}),
    [](const ::testing::TestParamInfo<ChirpCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace jubilora
