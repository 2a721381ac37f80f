// The whole greeting show as a greeting disk plays it, with the shipped picture sheets: a disk
// with NAME.DAT and without the quarter-page sheet plays every scene once and the program ends.
// Its pace, its screens at fixed moments and its music are checked against what the show was
// reviewed to be. JUBILORA_UPDATE_FIXTURES=1 rewrites the screen fixtures from a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "adapters/wav_file.h"
#include "core/main_cycle.h"
#include "core/main_menu.h"
#include "machine/music_notation.h"
#include "show/name_file.h"
#include "show/scenes.h"
#include "show/tunes.h"
#include "support/screen_fixture.h"
#include "support/test_machine.h"
#include "ui/details_form.h"
#include "unit/sound/sound_measure.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

// How long each step of a greeting disk's run lasts on the virtual clock at the default speed.
// Start-up is the speed measurement (the reference machine's 7 s); the details and the show
// frame take no time.
struct StepLength {
  const char* step;
  void (*run)(Program&);
  Microseconds length;
};

const StepLength kRunSteps[] = {
    {"StartUp", StartUp, Microseconds{7'000'000}},
    {"IntroScene", [](Program& p) { IntroScene(p.show); }, Microseconds{4'320'000}},
    {"EnterGreetingDetails", EnterGreetingDetails, Microseconds{0}},
    {"MainMenu", MainMenu, Microseconds{0}},
    {"VillageScene", [](Program& p) { VillageScene(p.show); }, Microseconds{27'791'200}},
    {"SecondScene", [](Program& p) { SecondScene(p.show); }, Microseconds{27'176'800}},
    {"ThirdScene", [](Program& p) { ThirdScene(p.show); }, Microseconds{24'796'800}},
    {"BakerScene", [](Program& p) { BakerScene(p.show); }, Microseconds{18'057'600}},
    {"CandlesScene", [](Program& p) { CandlesScene(p.show); }, Microseconds{14'364'000}},
    {"LoadMenuSheet", [](Program& p) { LoadMenuSheet(p.show); }, Microseconds{0}},
};

Microseconds WholeRunLength() {
  Microseconds total{};
  for (const StepLength& step : kRunSteps) total += step.length;
  return total;
}

// A change of pace this small is not noticed; a different loop unit or a lost pause is.
constexpr Microseconds kStepTolerance{20'000};
constexpr Microseconds kRunTolerance{50'000};

// A screenshot moment: virtual seconds since the program started, and the fixture it must
// match.
struct Moment {
  double seconds;
  const char* fixture;
};

// Whom the greeting disk greets, and the moments of its run that are photographed, in order.
struct Recipient {
  const char* name;
  const char* age;
  std::vector<Moment> moments;
};

// A short name and a one-digit age; the longest name and two digits.
const Recipient kAnna{"ANNA",
                      "7",
                      {{10, "anna_opening.png"},
                       {34, "anna_village.png"},
                       {60, "anna_second.png"},
                       {85, "anna_third.png"},
                       {105, "anna_cake.png"},
                       {118, "anna_candles.png"}}};
const Recipient kMaximilian{"MAXIMILIAN",
                            "42",
                            {{39, "maximilian_village.png"},
                             {105, "maximilian_cake.png"},
                             {118, "maximilian_candles.png"}}};

void PrintTo(const Recipient& recipient, std::ostream* out) {
  *out << recipient.name << " " << recipient.age;
}

// A greeting disk in drive A: the program disk without the quarter-page sheet, and NAME.DAT as
// the disk maker writes it.
struct GreetingDisk : test::TestProgram {
  explicit GreetingDisk(const Recipient& recipient) {
    test::CopyProgramDisk(drive_a, {"JB12.HSL"});
    program.details.RecipientName = recipient.name;
    program.details.AgeText = recipient.age;
    WriteNameFile(program.machine.files(), program.details, "A:");
    program.details = {};
  }

  // Runs the program itself on this disk, muted, with a key script of waits and screenshots.
  test::ProgramRun RunProgram(const std::string& key_script,
                              const std::vector<std::string>& more = {}) const {
    const fs::path keys = folder.Write("show.keys", key_script);
    std::vector<std::string> arguments = {"--host",    "headless",       "--keys", keys.string(),
                                          "--drive-a", drive_a.string(), "--mute"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return test::RunProgramBinary(arguments);
  }
};

TEST(WholeShowPace, EachStepOfAGreetingDiskRunTakesItsTime) {
  GreetingDisk disk(kAnna);
  for (const StepLength& step : kRunSteps) {
    const Microseconds before = disk.machine.clock().Now();
    step.run(disk.program);
    EXPECT_NEAR(static_cast<double>((disk.machine.clock().Now() - before).count()),
                static_cast<double>(step.length.count()),
                static_cast<double>(kStepTolerance.count()))
        << step.step;
  }
  EXPECT_EQ(disk.program.core.RunMode, RunMode::GreetingDiskMode);
}

// The samples of the program's 16-bit mono WAV file, as fractions of full scale.
std::vector<float> ReadWavSamples(const fs::path& path) {
  constexpr std::size_t kHeaderBytes = 44;
  const std::string bytes = test::ReadFileBytes(path);
  std::vector<float> samples;
  for (std::size_t at = kHeaderBytes; at + 1 < bytes.size(); at += 2) {
    const auto low = static_cast<std::uint8_t>(bytes[at]);
    const auto high = static_cast<std::uint8_t>(bytes[at + 1]);
    const auto sample = static_cast<std::int16_t>(low | high << 8);
    samples.push_back(static_cast<float>(sample) / 32767.0F);
  }
  return samples;
}

class WholeShowRun : public ::testing::TestWithParam<Recipient> {};

TEST_P(WholeShowRun, PlaysOnceAndEndsAfterTheShowsLength) {
  GreetingDisk disk(GetParam());
  const fs::path wav = disk.folder.path() / "show.wav";
  const test::ProgramRun run = disk.RunProgram("", {"--wav", wav.string()});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  // The recording runs from the start to the program's end: the show's whole length.
  const auto samples = static_cast<double>(ReadWavSamples(wav).size());
  EXPECT_NEAR(samples / kWavSampleRate * static_cast<double>(kMicrosecondsPerSecond.count()),
              static_cast<double>(WholeRunLength().count()),
              static_cast<double>(kRunTolerance.count()));
}

// The screenshots were looked at once: the opening picture, the helicopter towing the name over
// the village, the second and third scenes in mid-animation, the age on the cake and the name
// under the candles.
TEST_P(WholeShowRun, ScreensAtFixedMomentsMatchTheReviewedPictures) {
  GreetingDisk disk(GetParam());
  const std::vector<Moment>& moments = GetParam().moments;
  std::string script;
  double last = 0;
  for (const Moment& moment : moments) {
    script += "wait " + std::to_string(moment.seconds - last) + "s\n";
    script += "screenshot " + (disk.folder.path() / moment.fixture).string() + "\n";
    last = moment.seconds;
  }
  const test::ProgramRun run = disk.RunProgram(script);
  ASSERT_EQ(run.exit_status, 0) << run.output;
  for (const Moment& moment : moments) {
    EXPECT_EQ(test::CompareScreenshotWithFixture(disk.folder.path() / moment.fixture,
                                                 std::string("show/") + moment.fixture),
              "");
  }
}

INSTANTIATE_TEST_SUITE_P(Recipients, WholeShowRun, ::testing::Values(kAnna, kMaximilian),
                         [](const ::testing::TestParamInfo<Recipient>& param) {
                           return std::string(param.param.name);
                         });

// The music of one stretch of the show that ends with TuneFinish: the Tunes entries 1 to
// `entries` as the scene fills them, played one after another.
struct SceneMusic {
  const char* scene;
  void (*fill)(ShowContext&);
  int entries;
};

const SceneMusic kShowMusic[] = {
    {"VillageScene, crossing", FillBirthdayTune, 4},
    {"VillageScene, towing the name", FillBirthdayTune, 4},
    {"SecondScene", FillSecondSceneTunes, 6},
    {"ThirdScene", FillThirdSceneTunes, 8},
    {"CakeStage", FillBirthdayTune, 4},
};

// A note as the tunes write it: its pitch, and the silence that follows it before the next
// note of the same stretch (its unsounded end and any rests).
struct WrittenNote {
  int frequency_hz = 0;
  double silence_after_ms = 0;
  std::size_t stretch = 0;
};

std::vector<WrittenNote> WrittenShowMusic(Program& program) {
  std::vector<WrittenNote> notes;
  MusicState state;
  const auto read = [&](std::string_view music, std::size_t stretch) {
    MusicStringReader reader(music, state);
    while (const std::optional<MusicNote> note = reader.Next()) {
      const double unsounded_ms =
          static_cast<double>((note->length - note->sounding).count()) / 1000.0;
      if (note->frequency_hz > 0) {
        notes.push_back({note->frequency_hz, unsounded_ms, stretch});
      } else if (!notes.empty() && notes.back().stretch == stretch) {
        notes.back().silence_after_ms += static_cast<double>(note->length.count()) / 1000.0;
      }
    }
  };
  for (std::size_t stretch = 0; stretch < std::size(kShowMusic); ++stretch) {
    kShowMusic[stretch].fill(program.show);
    for (int entry = 1; entry <= kShowMusic[stretch].entries; ++entry) {
      read(program.show.state.Tunes[static_cast<std::size_t>(entry)], stretch);
    }
    read("MFP8", stretch);
  }
  return notes;
}

// Heard edges lie within a fraction of a millisecond of the tones' times.
constexpr double kEdgeToleranceMs = 2.0;
constexpr double kPitchTolerance = 0.01;

// Within each scene every tune begins as the one before it ends: the only silences are those the
// tunes write. Between the stretches the show does other things and may be silent.
TEST(WholeShowMusic, EachScenesTunesFollowEachOtherWithoutGaps) {
  GreetingDisk disk(kAnna);
  const fs::path wav = disk.folder.path() / "show.wav";
  const test::ProgramRun run = disk.RunProgram("", {"--wav", wav.string()});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const std::vector<float> samples = ReadWavSamples(wav);
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
  const std::vector<test::HeardNote> heard = test::FindNotes(samples, kWavSampleRate, peak / 2);

  const std::vector<WrittenNote> written = WrittenShowMusic(disk.program);
  ASSERT_EQ(heard.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    const char* scene = kShowMusic[written[i].stretch].scene;
    EXPECT_NEAR(heard[i].frequency_hz, written[i].frequency_hz,
                kPitchTolerance * written[i].frequency_hz)
        << scene << ", note " << i << " at " << heard[i].start_ms << " ms";
    if (i + 1 < written.size() && written[i + 1].stretch == written[i].stretch) {
      EXPECT_NEAR(heard[i + 1].start_ms - heard[i].end_ms, written[i].silence_after_ms,
                  kEdgeToleranceMs)
          << scene << ": silence after note " << i << " at " << heard[i].end_ms << " ms";
    }
  }
}

}  // namespace
}  // namespace jubilora
