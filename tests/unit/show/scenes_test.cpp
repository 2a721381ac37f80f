#include "show/scenes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/sheet_loading.h"
#include "show/mover.h"
#include "support/case_names.h"
#include "support/scene_trace.h"
#include "unit/show/show_fixture.h"

namespace jubilora {
namespace {

// A program on a machine whose drive A holds the small fixture sheets, with the show's frame
// clipping on and a trace attached.
struct ShowProgram : test::TestProgram {
  ShowProgram() {
    test::WriteFixtureSheets(folder, "A");
    program.pictures.state.EdgeClipping = true;
    program.details = {.RecipientName = "ANN", .AgeText = "7", .AgeTens = 0, .AgeUnits = 7};
    program.show.observer = &tracer;
  }
  std::size_t Count(const std::string& prefix) const {
    return static_cast<std::size_t>(
        std::count_if(trace.begin(), trace.end(),
                      [&](const std::string& line) { return line.starts_with(prefix); }));
  }
  // The index of the first line equal to `line` at or after `from`; trace.size() if none.
  std::size_t Find(const std::string& line, std::size_t from = 0) const {
    return static_cast<std::size_t>(
        std::find(trace.begin() + static_cast<long>(from), trace.end(), line) - trace.begin());
  }
  std::vector<std::string> trace;
  test::SceneTrace tracer{trace};
};

struct SceneCase {
  const char* fixture;
  void (*scene)(ShowContext&);
};

class SceneTraces : public ::testing::TestWithParam<SceneCase> {};

// Each trace was read through against the scene's script once and is kept as a fixture.
TEST_P(SceneTraces, FollowTheScript) {
  ShowProgram t;
  GetParam().scene(t.program.show);
  EXPECT_EQ(test::CompareWithFixture(t.trace, std::string("show/") + GetParam().fixture), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTraces,
                         ::testing::Values(SceneCase{"intro.trace", IntroScene},
                                           SceneCase{"village.trace", VillageScene},
                                           SceneCase{"second.trace", SecondScene},
                                           SceneCase{"third.trace", ThirdScene},
                                           SceneCase{"baker.trace", BakerScene},
                                           SceneCase{"candles.trace", CandlesScene},
                                           SceneCase{"menu_sheet.trace", LoadMenuSheet}),
                         test::ByField<&SceneCase::fixture>());

TEST(VillageScene, TunesStartAfterTheFramesAtTheirColumns) {
  ShowProgram t;
  VillageScene(t.program.show);
  // First half: K = 61 and K = 37 (their third frame is drawn at K - 2).
  const std::size_t k61 = t.Find("draw 4 at 59,15 clip 0,0,0,0");
  EXPECT_EQ(t.trace[k61 + 1], "pause 2800");
  EXPECT_EQ(t.trace[k61 + 2], "play 1");
  EXPECT_EQ(t.trace[k61 + 3], "play 2");
  const std::size_t k37 = t.Find("draw 4 at 35,15 clip 0,0,0,0");
  EXPECT_EQ(t.trace[k37 + 2], "play 3");
  EXPECT_EQ(t.trace[k37 + 3], "play 4");
  // The crossing ends with the last K not below 7 - W(2) = 2.
  EXPECT_LT(t.Find("draw 2 at 4,15 clip 0,0,0,0"), t.trace.size());
  EXPECT_EQ(t.Find("draw 2 at 1,15 clip 0,0,0,0"), t.trace.size());

  // Second half: the towing helicopter is 20 columns wide, so K runs -17, -13, ... 75.
  const std::size_t load = t.Find("load JB04.HSL 4");
  EXPECT_EQ(t.trace[load + 1], "draw 1 at -17,23 clip 0,0,0,0");
  const std::size_t k_minus17 = t.Find("draw 4 at -14,23 clip 0,0,0,0", load);
  EXPECT_EQ(t.trace[k_minus17 + 2], "play 1");
  const std::size_t k7 = t.Find("draw 4 at 10,23 clip 0,0,0,0", load);
  EXPECT_EQ(t.trace[k7 + 2], "play 3");
  EXPECT_EQ(t.trace.back(), "finish");
  EXPECT_EQ(t.Count("play"), 8u);
}

TEST(VillageScene, NoTunesInTheSecondHalfWhenTheColumnsAreMissed) {
  ShowProgram t;
  // A towing helicopter 21 columns wide: K runs -18, -14, ... and never meets -17 or 7.
  std::vector<std::vector<std::uint8_t>> blocks(4, test::MakeBlock(21, 3));
  t.folder.Write("A/JB04.HSL", test::EncodeSheetFile(test::MakeSheet(blocks)));
  VillageScene(t.program.show);
  const std::size_t load = t.Find("load JB04.HSL 4");
  EXPECT_EQ(std::count_if(t.trace.begin() + static_cast<long>(load), t.trace.end(),
                          [](const std::string& line) { return line.starts_with("play"); }),
            0);
  EXPECT_EQ(t.trace.back(), "finish");
}

TEST(VillageScene, NameBannerIsUncoveredBehindTheHelicopter) {
  ShowProgram t;
  for (std::size_t i = 4; i < t.program.show.state.NameBanner.size(); ++i) {
    t.program.show.state.NameBanner[i] = static_cast<std::uint8_t>(i * 7 + 1);
  }
  const std::vector<std::uint8_t> header = {0x50, 0x02, 18, 0};  // 592 bits, 18 rows
  std::copy(header.begin(), header.end(), t.program.show.state.NameBanner.begin());
  VillageScene(t.program.show);
  const auto& memory = t.machine.screen().Memory();
  for (int row = 0; row < 18; ++row) {
    for (int column = 3; column <= 76; ++column) {
      const std::uint8_t screen = memory[Screen::RowOffset(39 + row) + column];
      if (column == 76) {
        EXPECT_EQ(screen, 0) << "column 76 is never drawn from the banner";
      } else {
        EXPECT_EQ(screen, t.program.show.state.NameBanner[4 + row * 74 + (column - 3)])
            << "row " << row << " column " << column;
      }
    }
  }
}

TEST(MoverScenes, MoversRunTheirColumns) {
  ShowProgram second;
  SecondScene(second.program.show);
  EXPECT_EQ(second.Count("draw 1 at "), 112u);
  EXPECT_LT(second.Find("draw 1 at 127,127 clip 0,0,0,0"), second.trace.size());
  EXPECT_LT(second.Find("draw 1 at 16,127 clip 0,0,0,0"), second.trace.size());
  EXPECT_EQ(second.program.show.state.MoverColumn, 15);

  ShowProgram third;
  ThirdScene(third.program.show);
  EXPECT_EQ(third.Count("draw 1 at "), 150u);
  EXPECT_LT(third.Find("draw 1 at 97,119 clip 0,0,0,0"), third.trace.size());
  EXPECT_LT(third.Find("draw 1 at -52,119 clip 0,0,0,0"), third.trace.size());
  EXPECT_EQ(third.Count("play"), 8u);
}

struct HopCase {
  const char* what;
  std::int16_t column;
  std::int16_t phase;
  std::int16_t direction;  // before the step
  std::int16_t new_column;
  std::int16_t new_phase;
  std::int16_t new_direction;
  const char* draw;
};

class HopSteps : public ::testing::TestWithParam<HopCase> {};

TEST_P(HopSteps, DecideAndDraw) {
  const HopCase c = GetParam();
  ShowProgram t;
  LoadPictureSheet(t.program.pictures, "JB08.HSL");
  t.program.show.state.HopColumn = c.column;
  t.program.show.state.HopPhase = c.phase;
  t.program.show.state.HopDirection = c.direction;
  HopStep(t.program.show);
  EXPECT_EQ(t.program.show.state.HopColumn, c.new_column) << c.what;
  EXPECT_EQ(t.program.show.state.HopPhase, c.new_phase) << c.what;
  EXPECT_EQ(t.program.show.state.HopDirection, c.new_direction) << c.what;
  ASSERT_EQ(t.trace.size(), 1u);
  EXPECT_EQ(t.trace[0], c.draw) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HopSteps,
    ::testing::Values(
        // Out at the left: always a long hop back to the right, rising 5 rows (cut at row 16).
        HopCase{"left of column 3", 2, -1, -1, 3, 2, 1, "draw 3 at 3,16 clip 0,4,0,8"},
        HopCase{"right of column 16", 17, -1, 1, 16, 2, -1, "draw 3 at 16,16 clip 0,4,0,8"},
        // Inside a hop: no new decision; phase 2 lifts 10 rows, phase 0 lands.
        HopCase{"high in a hop", 10, 2, 1, 11, 1, 1, "draw 3 at 11,16 clip 0,9,0,3"},
        HopCase{"landing", 10, 0, -1, 9, -1, -1, "draw 2 at 9,17 clip 0,0,0,12"},
        // Right of column 16 the figure is cut at the right.
        HopCase{"landing right of 16", 17, 0, 1, 18, -1, 1, "draw 2 at 18,17 clip 0,0,0,12"}),
    test::ByField<&HopCase::what>());

TEST(HopStep, RandomHopsRepeatInEveryRun) {
  std::vector<std::string> runs[2];
  for (auto& run : runs) {
    ShowProgram t;
    LoadPictureSheet(t.program.pictures, "JB08.HSL");
    t.program.show.state.HopColumn = 8;
    t.program.show.state.HopPhase = -1;
    for (int i = 0; i < 200; ++i) HopStep(t.program.show);
    run = t.trace;
  }
  EXPECT_EQ(runs[0], runs[1]);
  // A long hop out from column 3 or 16 ends four columns beyond it, and the next hop turns back.
  for (const std::string& line : runs[0]) {
    const std::size_t at = line.find(" at ") + 4;
    const int column = std::stoi(line.substr(at, line.find(",") - at));
    EXPECT_GE(column, -1) << line;
    EXPECT_LE(column, 20) << line;
  }
}

class PrintModeScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(PrintModeScenes, OnlyLoadTheirSheet) {
  ShowProgram t;
  t.program.show.state.PrintMode = true;
  const auto screen_before = t.machine.screen().Memory();
  GetParam().scene(t.program.show);
  ASSERT_EQ(t.trace.size(), 1u);
  EXPECT_EQ(t.trace[0], GetParam().fixture);
  EXPECT_EQ(t.machine.screen().Memory(), screen_before);
  EXPECT_TRUE(t.host.Tones().empty());
  EXPECT_EQ(t.machine.clock().Now(), Microseconds{});
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrintModeScenes,
                         ::testing::Values(SceneCase{"load JB03.HSL 4", VillageScene},
                                           SceneCase{"load JB10.HSL 14", CakeStage},
                                           SceneCase{"load JB11.HSL 6", CandlesScene}),
                         test::ByField<&SceneCase::fixture>());

}  // namespace
}  // namespace jubilora
