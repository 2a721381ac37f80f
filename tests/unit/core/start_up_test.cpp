#include "core/main_cycle.h"

#include <gtest/gtest.h>

#include "machine/program_end.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

constexpr const char* kDetails = "\"ANN\",\"7\"\r\n\x1A";

struct ProbeCase {
  const char* what;
  const char* name_dat;  // nullptr: none
  enum class Sheet { kAbsent, kPresent, kUnreadable } jb12;
  RunMode expected;
};

class StartUpProbes : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(StartUpProbes, DecideTheRunMode) {
  const ProbeCase c = GetParam();
  test::TestProgram t;
  if (c.name_dat != nullptr) t.folder.Write("A/NAME.DAT", c.name_dat);
  if (c.jb12 == ProbeCase::Sheet::kPresent) t.folder.Write("A/jb12.hsl", std::string(4, '\0'));
  // A folder where the sheet should be: the open fails with a device error, not "not found".
  if (c.jb12 == ProbeCase::Sheet::kUnreadable) t.folder.Sub("A/JB12.HSL");

  StartUp(t.program);
  EXPECT_EQ(t.program.core.RunMode, c.expected) << c.what;
  EXPECT_FALSE(t.program.show.state.PrintMode);
  EXPECT_EQ(t.program.show.state.TuneFinish, "MFP8");
  EXPECT_FALSE(t.machine.files().IsOpen(1));
  // No message: the screen is the cleared graphics screen with colour select 16.
  EXPECT_EQ(t.machine.screen().Mode(), Screen::kGraphicsMode);
  EXPECT_EQ(t.machine.screen().ColourSelect(), 16);
  for (const std::uint8_t byte : t.machine.screen().Memory()) ASSERT_EQ(byte, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartUpProbes,
    ::testing::Values(
        ProbeCase{"neither", nullptr, ProbeCase::Sheet::kAbsent, RunMode::FullMode},
        ProbeCase{"program disk", nullptr, ProbeCase::Sheet::kPresent, RunMode::FullMode},
        ProbeCase{"greeting disk", kDetails, ProbeCase::Sheet::kAbsent, RunMode::GreetingDiskMode},
        ProbeCase{"greeting disk with empty details", "\"\",\"\"\r\n\x1A",
                  ProbeCase::Sheet::kAbsent, RunMode::GreetingDiskMode},
        ProbeCase{"program disk with a stray NAME.DAT", kDetails, ProbeCase::Sheet::kPresent,
                  RunMode::FullMode},
        ProbeCase{"quarter-page sheet cannot be read", kDetails, ProbeCase::Sheet::kUnreadable,
                  RunMode::GreetingDiskMode},
        // What a disk made over an old greeting disk holds until every sheet is copied, and what
        // a diskette too full for the details leaves: no details, so no greeting disk.
        ProbeCase{"NAME.DAT cut back to its end mark", "\x1A", ProbeCase::Sheet::kAbsent,
                  RunMode::FullMode},
        ProbeCase{"empty NAME.DAT", "", ProbeCase::Sheet::kAbsent, RunMode::FullMode}),
    test::ByField<&ProbeCase::what>());

TEST(StartUp, DriveANotReadyIsFullModeWithoutAMessage) {
  test::TestProgram t;
  t.machine.drives().Map('A', {});
  StartUp(t.program);
  EXPECT_EQ(t.program.core.RunMode, RunMode::FullMode);
  for (const std::uint8_t byte : t.machine.screen().Memory()) ASSERT_EQ(byte, 0);
}

TEST(StartUp, CalibratesBeforeTheScreenIsSetUp) {
  test::TestProgram t;
  StartUp(t.program);
  EXPECT_EQ(t.program.pacer.SpeedFactor, 0.0F);
  // The measurement's seven seconds are modelled time that nobody waits for.
  EXPECT_EQ(t.machine.clock().Now(), 7 * kMicrosecondsPerSecond);
  EXPECT_EQ(t.machine.clock().Skipped(), 7 * kMicrosecondsPerSecond);
}

TEST(MainCycle, GreetingDiskModePlaysOnceAndEnds) {
  test::TestProgram t;  // an empty key script: any wait for a key would end the run
  t.folder.Write("A/NAME.DAT", kDetails);
  const int status = RunToExitStatus(t.machine, [&] { RunProgram(t.program); });
  EXPECT_EQ(status, kExitNormal);
  EXPECT_EQ(t.machine.screen().Mode(), Screen::kTextMode);  // the start mode is back
}

}  // namespace
}  // namespace jubilora
