/*
 * Covers how pauses are matched to the speed of the machine. Two clock readings give the seconds a
 * measuring loop took, those seconds give a speed factor, and the factor stretches or shrinks a
 * requested delay that is then split into chunks small enough for 16-bit counts. The tables check
 * these steps one at a time; the later tests run calibration and pause on a virtual clock, where
 * time can be compared exactly. Seven seconds is the neutral measurement, with a speed factor of 0
 * and delays left unscaled.
 */
#include "pacing/pacer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

struct FactorCase {
  int elapsed;
  double factor;  // 1 - SpeedFactor, to four places
};

class SpeedFactorTable : public ::testing::TestWithParam<FactorCase> {};

TEST_P(SpeedFactorTable, FactorByMeasuredSeconds) {
  const FactorCase c = GetParam();
  const float speed_factor = SpeedFactorFor(c.elapsed);
  EXPECT_NEAR(1.0 - speed_factor, c.factor, 0.00005) << "E = " << c.elapsed;
}

// From 5 seconds up the rows fit 1 + (7 - E) / 7, for example 9 / 7 = 1.2857 at E = 5. At 0 and 4
// the difference is also multiplied by 4.7: 1 + 4.7 * 3 / 7 = 3.0143. Above 14 the factor turns
// negative.
INSTANTIATE_TEST_SUITE_P(ReferenceTable, SpeedFactorTable,
                         ::testing::Values(FactorCase{0, 5.7}, FactorCase{4, 3.0143},
                                           FactorCase{5, 1.2857}, FactorCase{6, 1.1429},
                                           FactorCase{7, 1.0}, FactorCase{10, 0.5714},
                                           FactorCase{14, 0.0}, FactorCase{15, -0.1429}),
                         [](const ::testing::TestParamInfo<FactorCase>& row) {
                           return test::CaseName("elapsed_" + std::to_string(row.param.elapsed));
                         });

struct ReadingCase {
  const char* first;
  const char* second;
  int elapsed;
};

class ElapsedReadings : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ElapsedReadings, MinutesAndSecondsOnly) {
  const ReadingCase c = GetParam();
  EXPECT_EQ(ElapsedSeconds(c.first, c.second), c.elapsed) << c.first << " -> " << c.second;
}

// Across the hour 10:59:58 counts as 3598 and 11:00:05 as 5; the difference of -3593 plus 3600
// gives 7.
INSTANTIATE_TEST_SUITE_P(
    Readings, ElapsedReadings,
    ::testing::Values(ReadingCase{"12:00:00", "12:00:07", 7},
                      ReadingCase{"12:00:58", "12:01:05", 7},
                      ReadingCase{"09:15:30", "09:15:30", 0},
                      // The hours are not read.
                      ReadingCase{"01:10:00", "05:10:04", 4},
                      // Across the hour the minutes go back; taken modulo the hour.
                      ReadingCase{"10:59:58", "11:00:05", 7},
                      ReadingCase{"23:59:59", "00:00:03", 4}),
    [](const ::testing::TestParamInfo<ReadingCase>& row) {
      // Test names may hold only letters, digits and underscores, so the colons and spaces of the
      // readings cannot be used as they are.
      return test::CaseName(std::string(row.param.first) + " to " + row.param.second);
    });

struct ChunkCase {
  std::int16_t delay;
  int elapsed;
  std::vector<std::int16_t> chunks;
};

class PauseChunkTable : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(PauseChunkTable, SplitsIntoChunksOfAtMost30000) {
  const ChunkCase c = GetParam();
  // Chunks are numbered from 1 and entry 0 is not used, hence the extra element.
  std::array<std::int16_t, Pacer::kPauseChunkEntries + 1> chunks{};
  const int count = SplitPause(c.delay, SpeedFactorFor(c.elapsed), chunks);
  // Must stop the test on a mismatch, because the loop below indexes the expected list by count.
  ASSERT_EQ(count, static_cast<int>(c.chunks.size()));
  for (int i = 1; i <= count; ++i) EXPECT_EQ(chunks[i], c.chunks[i - 1]) << "chunk " << i;
}

// Scaled delays are rounded down: 32767 * 5.7 = 186771.9 leaves 6771 after six chunks of 30000,
// and 9000 * -6 / 7 = -7714.3 becomes -7715. A delay of exactly 30000 stays one chunk, with no
// zero remainder before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseChunkTable,
    ::testing::Values(ChunkCase{2800, 7, {2800}}, ChunkCase{30000, 7, {30000}},
                      // The part above 30000 comes first.
                      ChunkCase{32767, 7, {2767, 30000}},
                      // 5.7 x 30000 = 171000: five chunks of 30000 after the remainder.
                      ChunkCase{30000, 0, {21000, 30000, 30000, 30000, 30000, 30000}},
                      // The largest pause on the fastest machine needs 7 chunks.
                      ChunkCase{32767, 0, {6771, 30000, 30000, 30000, 30000, 30000, 30000}},
                      ChunkCase{9000, 14, {0}}, ChunkCase{9000, 20, {-7715}}),
    [](const ::testing::TestParamInfo<ChunkCase>& row) {
      return test::CaseName("delay_" + std::to_string(row.param.delay) + "_elapsed_" +
                            std::to_string(row.param.elapsed));
    });

TEST(Pause, CostsLoopUnitsOnTheVirtualClock) {
  test::TestProgram t;
  t.program.pacer.SpeedFactor = 0.0F;
  t.program.pacer.DelayCount = 32767;
  const Microseconds before = t.machine.clock().Now();
  t.program.pacer.Pause();
  EXPECT_EQ(t.machine.clock().Now() - before, 32767 * t.machine.loop_unit());
  // DelayCount is left as it was, so the caller can pause again.
  EXPECT_EQ(t.program.pacer.DelayCount, 32767);
}

// The scaled delay is the single negative chunk -7715, which must cost no time at all.
TEST(Pause, SlowMachineGetsNoPause) {
  test::TestProgram t;
  t.program.pacer.SpeedFactor = SpeedFactorFor(20);
  t.program.pacer.DelayCount = 9000;
  const Microseconds before = t.machine.clock().Now();
  t.program.pacer.Pause();
  EXPECT_EQ(t.machine.clock().Now(), before);
}

TEST(CalibrateSpeed, ReferenceMachineMeasuresSevenSeconds) {
  test::TestProgram t;
  t.program.pacer.CalibrateSpeed();
  EXPECT_EQ(t.program.pacer.SpeedFactor, 0.0F);
}

TEST(CalibrateSpeed, MeasurementAcrossTheHour) {
  MachineOptions options;
  // The seven-second measurement then ends at 11:00:05, so the minutes go back between the two
  // readings.
  options.time_of_day_start = 10 * 3600 + 59 * 60 + 58;  // 10:59:58
  test::TestProgram t({}, std::move(options));
  t.program.pacer.CalibrateSpeed();
  EXPECT_EQ(t.program.pacer.SpeedFactor, 0.0F);
}

TEST(CalibrateSpeed, FastMachineUsesTheMultiplier) {
  MachineOptions options;
  options.measuring_loop_time = 4 * kMicrosecondsPerSecond;
  test::TestProgram t({}, std::move(options));
  t.program.pacer.CalibrateSpeed();
  EXPECT_NEAR(1.0 - t.program.pacer.SpeedFactor, 3.0143, 0.00005);
}

}  // namespace
}  // namespace jubilora
