/*
 * Plays music strings and beeps on test machines and compares the tones the host receives, the
 * virtual time at which the calls return, the music state and the number of queued notes with
 * fixed expectations. Time moves only when a call waits or a test spends it, so the expected
 * moments can be exact to the microsecond. Each test builds its own machine, while strings played
 * on one machine share its state and queue, so their order matters. One table covers accepted
 * strings and another covers rejected ones, and single tests look at the queue, blanks, the start
 * state and the beep.
 */
#include "machine/music.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "machine/device_error.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {

// Stands outside the unnamed namespace so that argument-dependent lookup finds it when EXPECT_EQ
// compares tones from inside GoogleTest's templates. There is no tolerance: a tone one microsecond
// off is a different tone, so expected values have to follow the rounding exactly.
bool operator==(const Tone& a, const Tone& b) {
  return a.start == b.start && a.end == b.end && a.frequency_hz == b.frequency_hz;
}

// GoogleTest uses this to print a mismatch. It shows start and end in microseconds, the unit the
// tables are written in, and it has to stay beside the comparison for the same lookup reason.
std::ostream& operator<<(std::ostream& out, const Tone& tone) {
  return out << "{" << tone.start.count() << ", " << tone.end.count() << ", " << tone.frequency_hz
             << " Hz}";
}

namespace {

// At the start state (tempo 120, length 4) a note lasts half a second and sounds 7/8 of it.
constexpr Microseconds kQuarter{500'000};
constexpr Microseconds kQuarterSounds{437'500};

// Makes the long strings that fill the note queue, where writing out 256 or more notes would hide
// the count that matters. Zero or fewer times gives an empty string.
std::string Repeat(std::string_view text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// One row of the accepted-string table. The strings go to the same machine one after another, so a
// row can show that octave, tempo or mode set by one string still holds in the next.
struct MusicCase {
  std::string name;
  std::vector<std::string> strings;  // played in turn
  std::vector<Tone> tones;           // the first tones the host is given
  // For a background string this is zero unless the queue fills. With 300 notes of 31,250 us and
  // room for 256, the last note fits once 300 - 256 = 44 notes have ended, so the call returns at
  // 44 * 31,250 us.
  Microseconds returns_at;           // when the last string has returned
  // Lets the queue rows list one tone and still check how many arrived. A row with no tones and a
  // count of 0 expects silence, as the lone MFP8 row does.
  std::size_t tone_count = 0;        // all the tones given; 0: as many as `tones`
};

// Keeps failure messages to the row's name, where GoogleTest would otherwise dump the bytes of the
// whole struct.
void PrintTo(const MusicCase& c, std::ostream* out) {
  *out << c.name;
}

class MusicStrings : public ::testing::TestWithParam<MusicCase> {};

TEST_P(MusicStrings, GiveTheseTonesAndReturnAtThisTime) {
  const MusicCase& c = GetParam();
  test::TestMachine t;
  // Nothing else moves the clock between strings, so the time checked next is purely what the
  // calls themselves waited.
  for (const std::string& music : c.strings) t.machine.PlayMusic(music);
  EXPECT_EQ(t.machine.clock().Now(), c.returns_at);
  // The host is given tones ahead of time: after a background string the clock still reads zero,
  // yet tones that start a second later are already in this list.
  const std::vector<Tone>& tones = t.host.Tones();
  EXPECT_EQ(tones.size(), c.tone_count != 0 ? c.tone_count : c.tones.size());
  // The size check above does not stop the test, so the loop is bounded by both lists. A missing
  // tone then gives a size failure and not a read past the end.
  for (std::size_t i = 0; i < c.tones.size() && i < tones.size(); ++i) {
    EXPECT_EQ(tones[i], c.tones[i]) << "tone " << i;
  }
}

// A note lasts 240,000,000 us / tempo / length, and each dot multiplies that by 1.5: C8.. is
// 250,000 * 1.5 * 1.5 = 562,500 us. Lengths are rounded before they add up, but the sounding part
// comes from the unrounded length. At T225 a sixteenth is 66,666.67 us, so the third note starts
// at 2 * 66,667 = 133,334 us, while 7/8 of the exact length gives 58,333 us. The P4 after a dotted
// note makes its full length visible, because a foreground call returns when its last element
// begins.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicStrings,
    ::testing::Values(
        // Pitch by octave and accidental.
        MusicCase{"OctaveFourStartsAt1047",
                  {"C"},
                  {{Microseconds{0}, kQuarterSounds, 1047}},
                  Microseconds{0}},
        MusicCase{"OctaveSixStartsAt4186",
                  {"O6C"},
                  {{Microseconds{0}, kQuarterSounds, 4186}},
                  Microseconds{0}},
        MusicCase{
            "OctaveThreeC", {"O3C"}, {{Microseconds{0}, kQuarterSounds, 523}}, Microseconds{0}},
        MusicCase{"OctaveZeroC", {"O0C"}, {{Microseconds{0}, kQuarterSounds, 65}}, Microseconds{0}},
        MusicCase{"TopNote", {"O6B"}, {{Microseconds{0}, kQuarterSounds, 7902}}, Microseconds{0}},
        MusicCase{"BFlatEqualsASharp",
                  {"B-", "A#", "A+"},
                  {{Microseconds{0}, kQuarterSounds, 1865},
                   {kQuarter, kQuarter + kQuarterSounds, 1865},
                   {2 * kQuarter, 2 * kQuarter + kQuarterSounds, 1865}},
                  2 * kQuarter},
        MusicCase{
            "FlatCIsTheBBelow", {"C-"}, {{Microseconds{0}, kQuarterSounds, 988}}, Microseconds{0}},
        MusicCase{"SharpBIsTheCAbove",
                  {"O3B#"},
                  {{Microseconds{0}, kQuarterSounds, 1047}},
                  Microseconds{0}},
        MusicCase{
            "EitherCase",
            {"mbo3c", "mfd"},
            {{Microseconds{0}, kQuarterSounds, 523}, {kQuarter, kQuarter + kQuarterSounds, 587}},
            kQuarter},
        // Lengths by tempo, default length, own length and dots.
        MusicCase{"Tempo150",
                  {"T150C"},
                  {{Microseconds{0}, Microseconds{350'000}, 1047}},
                  Microseconds{0}},
        MusicCase{"Tempo255",
                  {"T255C"},
                  {{Microseconds{0}, Microseconds{205'882}, 1047}},
                  Microseconds{0}},
        MusicCase{"Tempo32",
                  {"T32C"},
                  {{Microseconds{0}, Microseconds{1'640'625}, 1047}},
                  Microseconds{0}},
        MusicCase{"WholeNote",
                  {"L1C"},
                  {{Microseconds{0}, Microseconds{1'750'000}, 1047}},
                  Microseconds{0}},
        MusicCase{"SixtyFourthNote",
                  {"L64C"},
                  {{Microseconds{0}, Microseconds{27'344}, 1047}},
                  Microseconds{0}},
        MusicCase{"OwnLengthThenDefault",
                  {"L2C8C"},
                  {{Microseconds{0}, Microseconds{218'750}, 1047},
                   {Microseconds{250'000}, Microseconds{250'000} + Microseconds{875'000}, 1047}},
                  Microseconds{250'000}},
        MusicCase{"Dotted",
                  {"C.P4"},
                  {{Microseconds{0}, Microseconds{656'250}, 1047}},
                  Microseconds{750'000}},
        MusicCase{"TwoDotsOnAnOwnLength",
                  {"C8..P4"},
                  {{Microseconds{0}, Microseconds{492'188}, 1047}},
                  Microseconds{562'500}},
        // How much of its length a note sounds.
        MusicCase{
            "Staccato", {"MSC"}, {{Microseconds{0}, Microseconds{375'000}, 1047}}, Microseconds{0}},
        MusicCase{"Legato", {"MLC"}, {{Microseconds{0}, kQuarter, 1047}}, Microseconds{0}},
        MusicCase{"NormalAgain",
                  {"MSC", "MNC"},
                  {{Microseconds{0}, Microseconds{375'000}, 1047},
                   {kQuarter, kQuarter + kQuarterSounds, 1047}},
                  kQuarter},
        // Pauses take their time in silence.
        MusicCase{"Pause", {"P4C"}, {{kQuarter, kQuarter + kQuarterSounds, 1047}}, kQuarter},
        MusicCase{"DottedPause",
                  {"P4.C"},
                  {{Microseconds{750'000}, Microseconds{750'000} + kQuarterSounds, 1047}},
                  Microseconds{750'000}},
        MusicCase{"PauseInTheBackground",
                  {"MBP2C"},
                  {{2 * kQuarter, 2 * kQuarter + kQuarterSounds, 1047}},
                  Microseconds{0}},
        // The state goes on from string to string.
        MusicCase{"OctaveCarriedOver",
                  {"O3", "C"},
                  {{Microseconds{0}, kQuarterSounds, 523}},
                  Microseconds{0}},
        MusicCase{"StaccatoStaysUntilMN",
                  {"MS", "C", "D", "MN", "E"},
                  {{Microseconds{0}, Microseconds{375'000}, 1047},
                   {kQuarter, kQuarter + Microseconds{375'000}, 1175},
                   {2 * kQuarter, 2 * kQuarter + kQuarterSounds, 1319}},
                  2 * kQuarter},
        MusicCase{"TempoAndLengthCarriedOver",
                  {"T150L8", "C"},
                  {{Microseconds{0}, Microseconds{175'000}, 1047}},
                  Microseconds{0}},
        MusicCase{"SecondSceneEntrySixStartsInOctaveThree",
                  {"mbt225o4l16cdo3l4d", "d"},
                  {{Microseconds{0}, Microseconds{58'333}, 1047},
                   {Microseconds{66'667}, Microseconds{66'667} + Microseconds{58'333}, 1175},
                   {Microseconds{133'334}, Microseconds{133'334} + Microseconds{233'333}, 587},
                   {Microseconds{400'001}, Microseconds{400'001} + Microseconds{233'333}, 587}},
                  Microseconds{0}},
        // Background strings return at once and queue behind each other.
        MusicCase{"BackgroundReturnsAtOnce",
                  {"MBCDE"},
                  {{Microseconds{0}, kQuarterSounds, 1047},
                   {kQuarter, kQuarter + kQuarterSounds, 1175},
                   {2 * kQuarter, 2 * kQuarter + kQuarterSounds, 1319}},
                  Microseconds{0}},
        MusicCase{
            "BackgroundStringsQueueInTurn",
            {"MBC", "D"},
            {{Microseconds{0}, kQuarterSounds, 1047}, {kQuarter, kQuarter + kQuarterSounds, 1175}},
            Microseconds{0}},
        // Foreground: each note waits for every note before it; the call returns when its last
        // note has begun.
        MusicCase{"ForegroundReturnsWhenItsLastNoteBegins",
                  {"CDE"},
                  {{Microseconds{0}, kQuarterSounds, 1047},
                   {kQuarter, kQuarter + kQuarterSounds, 1175},
                   {2 * kQuarter, 2 * kQuarter + kQuarterSounds, 1319}},
                  2 * kQuarter},
        MusicCase{"ForegroundWaitsForQueuedBackgroundNotes",
                  {"MBCDE", "MFCD"},
                  {{Microseconds{0}, kQuarterSounds, 1047},
                   {kQuarter, kQuarter + kQuarterSounds, 1175},
                   {2 * kQuarter, 2 * kQuarter + kQuarterSounds, 1319},
                   {3 * kQuarter, 3 * kQuarter + kQuarterSounds, 1047},
                   {4 * kQuarter, 4 * kQuarter + kQuarterSounds, 1175}},
                  4 * kQuarter},
        MusicCase{
            "ModeChangesWithinAString",
            {"MBCMFD"},
            {{Microseconds{0}, kQuarterSounds, 1047}, {kQuarter, kQuarter + kQuarterSounds, 1175}},
            kQuarter},
        MusicCase{"TuneFinishWaitsForTheMusic",
                  {"MBT150CC", "MFP8"},
                  {{Microseconds{0}, Microseconds{350'000}, 1047},
                   {Microseconds{400'000}, Microseconds{750'000}, 1047}},
                  Microseconds{800'000}},
        MusicCase{"TuneFinishWithNothingQueuedReturnsAtOnce", {"MFP8"}, {}, Microseconds{}},
        // The queue holds 256 notes; a background string waits only while it is full.
        MusicCase{"QueueTakes256NotesAtOnce",
                  {"MBL64" + Repeat("C", 256)},
                  {{Microseconds{0}, Microseconds{27'344}, 1047}},
                  Microseconds{0},
                  256},
        MusicCase{"TheNextNoteWaitsForTheFirstToEnd",
                  {"MBL64" + Repeat("C", 257)},
                  {{Microseconds{0}, Microseconds{27'344}, 1047}},
                  Microseconds{31'250},
                  257},
        MusicCase{"ReturnsWhenItsLastNoteHasFoundRoom",
                  {"MBL64" + Repeat("C", 300)},
                  {{Microseconds{0}, Microseconds{27'344}, 1047}},
                  44 * Microseconds{31'250},
                  300},
        MusicCase{
            "PausesTakeRoomInTheQueue",
            {"MBL64" + Repeat("P64", 256) + "C"},
            {{256 * Microseconds{31'250}, 256 * Microseconds{31'250} + Microseconds{27'344}, 1047}},
            Microseconds{31'250}}),
    [](const ::testing::TestParamInfo<MusicCase>& c) { return c.param.name; });

// The parameter is only the faulty end of a string; the test puts a valid beginning in front of
// it.
class IllegalMusic : public ::testing::TestWithParam<const char*> {};

// The error must be found before anything takes effect. The valid MBCDE in front would switch the
// mode and queue three tones if elements were carried out as they were read.
TEST_P(IllegalMusic, RaisesIllegalFunctionCallAndPlaysNothing) {
  test::TestMachine t;
  // Sets articulation, tempo, octave and length away from their start values without playing a
  // note. An error that reset the music to its defaults would therefore show up as well as one
  // that kept part of the bad string.
  t.machine.PlayMusic("MST200O2L8");
  const MusicState before = t.machine.music().State();
  try {
    t.machine.PlayMusic(std::string("MBCDE") + GetParam());
    // FAIL returns from the test when no error was raised, so the checks after the handler run
    // only for a string that was rejected.
    FAIL() << "accepted: " << GetParam();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.number(), kIllegalFunctionCall);
  }
  EXPECT_TRUE(t.host.Tones().empty());
  EXPECT_EQ(t.machine.music().State(), before);
  // A rejected string must not wait either, so the clock still stands at zero.
  EXPECT_EQ(t.machine.clock().Now(), Microseconds{});
}

// A music string as a test's name: its signs spelled out, since most of these strings are signs.
std::string SpelledMusic(std::string_view music) {
  std::string name;
  // GoogleTest needs a distinct name for each row, made of letters, digits and underscores. Giving
  // each sign its own word keeps rows such as < and > apart: C#- becomes C_sharp_flat before the
  // last step.
  for (const char c : music) {
    switch (c) {
      case '<':
        name += "_lt";
        break;
      case '>':
        name += "_gt";
        break;
      case ';':
        name += "_semicolon";
        break;
      case '#':
        name += "_sharp";
        break;
      case '-':
        name += "_flat";
        break;
      case '.':
        name += "_dot";
        break;
      case '\t':
        name += "_tab";
        break;
      // Letters and digits stay as they are, so L0 and L65 can be recognised in the test list.
      default:
        name += c;
    }
  }
  return test::CaseName(name);
}

// Most rows sit just past a limit: tempos 31 and 256 fail where 32 and 255 play, and lengths 0 and
// 65 fail around 1 to 64. The very long numbers guard against overflow, since a wrapped value
// could land back in range. O0C- and O6B# step off the bottom and top of the scale, although the
// same accidentals may cross an octave elsewhere. The tab is refused even though spaces are
// skipped.
INSTANTIATE_TEST_SUITE_P(Strings, IllegalMusic,
                         ::testing::Values("H", "X", "N20", "<", ">", ";", "L", "L0", "L65", "O",
                                           "O7", "T", "T31", "T256", "T99999999999999999999999",
                                           "P", "P0", "P65", "C0", "C65", "C99999999999999999999",
                                           "M", "MX", "O0C-", "O6B#", "C.................", "C#-",
                                           "\t"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                           return SpelledMusic(row.param);
                         });

TEST(MusicService, StartsInTheForegroundAtTempo120LengthFourOctaveFourNormal) {
  test::TestMachine t;
  // Compares a fresh machine with a default-constructed state; the next check then pins what those
  // defaults are, so changing one in the struct alone cannot pass unnoticed.
  EXPECT_EQ(t.machine.music().State(), MusicState{});
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the commas inside the braces.
  EXPECT_EQ(MusicState{}, (MusicState{.mode = PlayMode::kForeground,
                                      .tempo = 120,
                                      .length = 4,
                                      .octave = 4,
                                      .articulation = Articulation::kNormal}));
}

TEST(MusicService, BlanksBetweenElementsAreSkipped) {
  test::TestMachine t;
  // Spaces lead, trail and separate the elements here. The pitch of D, 587 Hz and not 1175, proves
  // that the O3 between them was obeyed.
  t.machine.PlayMusic(" MB O3 C8 D ");
  // ASSERT ends the test if a tone is missing, because indexing past the end of the list would be
  // undefined.
  ASSERT_EQ(t.host.Tones().size(), 2u);
  EXPECT_EQ(t.host.Tones()[1].frequency_hz, 587);
}

// A note, the silent rest of it included, is in the queue until its end time has come.
TEST(MusicService, ANoteLeavesTheQueueAtItsEnd) {
  test::TestMachine t;
  t.machine.PlayMusic("MBCP4D");
  // The pause takes a place of its own, so there are three entries although only two of them
  // sound.
  EXPECT_EQ(t.machine.music().QueuedNotes(), 3u);
  // Stops one microsecond short of C's end. The tone fell silent at 437,500 us, but its entry
  // stays until the full 500,000 us have passed.
  t.machine.Spend(kQuarter - Microseconds{1});
  EXPECT_EQ(t.machine.music().QueuedNotes(), 3u);
  t.machine.Spend(Microseconds{1});
  EXPECT_EQ(t.machine.music().QueuedNotes(), 2u);
  // Covers the pause and all of D, up to 1,500,000 us, where the queue becomes empty.
  t.machine.Spend(2 * kQuarter);
  EXPECT_EQ(t.machine.music().QueuedNotes(), 0u);
}

TEST(MusicService, NotesQueuedAfterSilenceStartAtOnce) {
  test::TestMachine t;
  t.machine.PlayMusic("MBC");
  // C ended at 500,000 us, so half a second of silence has passed by now. D must start at the
  // current time, 1,000,000 us, and not in the past where the last note stopped.
  t.machine.Spend(2 * kQuarter);
  t.machine.PlayMusic("D");
  ASSERT_EQ(t.host.Tones().size(), 2u);
  EXPECT_EQ(t.host.Tones()[1].start, 2 * kQuarter);
}

TEST(Beep, SoundsAQuarterSecondAt800HzAndTheProgramWaits) {
  test::TestMachine t;
  // Moves off zero first, so that a beep timed from the program's start and not from now would be
  // caught.
  t.machine.Spend(Microseconds{1000});
  t.machine.Beep();
  ASSERT_EQ(t.host.Tones().size(), 1u);
  EXPECT_EQ(t.host.Tones()[0], (Tone{Microseconds{1000}, Microseconds{251'000}, 800}));
  // The beep holds the program until it has ended, 1,000 + 250,000 us, whereas a foreground note
  // would let the call return at its beginning. It also sounds for its whole length, with no
  // silent eighth.
  EXPECT_EQ(t.machine.clock().Now(), Microseconds{251'000});
  EXPECT_EQ(t.machine.music().QueuedNotes(), 0u);
}

TEST(Beep, WaitsForTheMusicBeforeItAndLeavesTheModeAlone) {
  test::TestMachine t;
  t.machine.PlayMusic("MBCD");
  t.machine.Beep();
  ASSERT_EQ(t.host.Tones().size(), 3u);
  // The beep starts when D's full length is over, at 1,000,000 us, and not at 937,500 us where D
  // stops sounding.
  EXPECT_EQ(t.host.Tones()[2], (Tone{2 * kQuarter, 2 * kQuarter + Microseconds{250'000}, 800}));
  EXPECT_EQ(t.machine.clock().Now(), 2 * kQuarter + Microseconds{250'000});
  // Waiting for the queue must not switch the music to the foreground, or later strings without an
  // MB would start to hold up the program.
  EXPECT_EQ(t.machine.music().State().mode, PlayMode::kBackground);
}

}  // namespace
}  // namespace jubilora
