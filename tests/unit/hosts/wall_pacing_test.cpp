#include "hosts/shared/wall_pacing.h"

#include <gtest/gtest.h>

#include <string>

namespace jubilora {
namespace {

constexpr Microseconds kSecond = kMicrosecondsPerSecond;
// Wall time has an origin of its own.
constexpr Microseconds kWallStart{987'654'321};

TEST(WallPacing, DeadlinesCountFromTheAnchorSoLateWakingsDoNotAddUp) {
  WallPacing pacing;
  pacing.KeepUp(kWallStart, Microseconds{}, Microseconds{});
  // A thousand pauses of 1 ms, each one ending 0.4 ms late in wall time.
  Microseconds virtual_now{};
  Microseconds wall = kWallStart;
  for (int i = 0; i < 1000; ++i) {
    virtual_now += Microseconds{1000};
    wall = pacing.WallDue(virtual_now, Microseconds{}) + Microseconds{400};
    pacing.KeepUp(wall, virtual_now, Microseconds{});
  }
  EXPECT_EQ(pacing.WallDue(virtual_now, Microseconds{}), kWallStart + kSecond);
  EXPECT_EQ(pacing.VirtualAt(wall, Microseconds{}), kSecond + Microseconds{400});
}

TEST(WallPacing, SkippedTimeIsNeverWaitedFor) {
  WallPacing pacing;
  // The speed measurement skipped 7 s before the first wait.
  pacing.KeepUp(kWallStart, 7 * kSecond, 7 * kSecond);
  EXPECT_EQ(pacing.WallDue(12 * kSecond, 7 * kSecond), kWallStart + 5 * kSecond);
  // Time skipped later is left out as well.
  EXPECT_EQ(pacing.WallDue(14 * kSecond, 9 * kSecond), kWallStart + 5 * kSecond);
  EXPECT_EQ(pacing.VirtualAt(kWallStart + 5 * kSecond, 9 * kSecond), 14 * kSecond);
}

struct LagCase {
  const char* name;
  Microseconds wall_after_one_second;  // when the machine, at virtual 1 s, next waits
  Microseconds due_after_two_seconds;  // when virtual 2 s is then due
};

class WallPacingLag : public ::testing::TestWithParam<LagCase> {};

TEST_P(WallPacingLag, CatchesUpOnlyWhatItCan) {
  const LagCase c = GetParam();
  WallPacing pacing;
  pacing.KeepUp(kWallStart, Microseconds{}, Microseconds{});
  pacing.KeepUp(kWallStart + c.wall_after_one_second, kSecond, Microseconds{});
  EXPECT_EQ(pacing.WallDue(2 * kSecond, Microseconds{}), kWallStart + c.due_after_two_seconds)
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lags, WallPacingLag,
    ::testing::Values(
        LagCase{"OnTime", kSecond, 2 * kSecond},
        LagCase{"AheadOfWallTime", kSecond / 2, 2 * kSecond},
        LagCase{"WokenLateCatchesUp", kSecond + Microseconds{3'000}, 2 * kSecond},
        LagCase{"BusyComputerCatchesUp", kSecond + Microseconds{300'000}, 2 * kSecond},
        LagCase{"LongStallCatchesUp", kSecond + Microseconds{1'500'000}, 2 * kSecond},
        LagCase{"JustWithinTheLimit", kSecond + WallPacing::kLongestLag, 2 * kSecond},
        LagCase{"SuspendedGoesOnFromNow", kSecond + WallPacing::kLongestLag + Microseconds{1},
                2 * kSecond + WallPacing::kLongestLag + Microseconds{1}},
        LagCase{"SuspendedForMinutesGoesOnFromNow", kSecond + 600 * kSecond,
                2 * kSecond + 600 * kSecond}),
    [](const ::testing::TestParamInfo<LagCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace jubilora
