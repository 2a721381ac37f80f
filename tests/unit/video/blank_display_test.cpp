/*
 * Checks that blanking the display makes the rendered picture black but leaves video memory and
 * the mode alone, and that a change of mode turns the display on again. The parameterised test
 * draws a box, blanks, runs one action from the case table and then checks both the enable flag
 * and the rendered pixels. Blanking goes through the program's machine and the checks through the
 * fixture's, so both must reach the same screen.
 */
#include "video/blank_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"
#include "video/image_block_put.h"

namespace jubilora {
namespace {

struct DarkCase {
  // Becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
  std::function<void(Program&)> act;
};

// Judges the rendered picture, not video memory, so it can be true while memory still holds a
// drawing.
bool ShowsOnlyBlack(const Screen& screen) {
  Screen::Picture picture;
  screen.Render(picture);
  return std::all_of(picture.begin(), picture.end(), [](auto rgb) { return rgb == 0; });
}

class BlankedDisplay : public ::testing::TestWithParam<DarkCase> {};

TEST_P(BlankedDisplay, StaysDarkUntilAModeChange) {
  test::TestProgram machine;
  Screen& screen = machine.machine.screen();
  screen.SetScreenMode(Screen::kGraphicsMode, 1);
  screen.SelectColours(16);
  screen.FillBox(0, 0, 100, 100, 3);
  // Without a visible box first, the dark checks below would also pass on an empty screen.
  ASSERT_FALSE(ShowsOnlyBlack(screen));

  BlankDisplay(machine.program.machine.screen());
  EXPECT_EQ(screen.ModeControl(), 2);
  GetParam().act(machine.program);
  EXPECT_FALSE(screen.DisplayEnabled());
  EXPECT_TRUE(ShowsOnlyBlack(screen));

  // A change of mode shows the (cleared) screen again.
  screen.SetScreenMode(Screen::kTextMode);
  // Graphics mode was already set, so the detour through text mode is what makes this a change.
  screen.SetScreenMode(Screen::kGraphicsMode, 1);
  EXPECT_TRUE(screen.DisplayEnabled());
  screen.FillBox(0, 0, 10, 10, 2);
  EXPECT_FALSE(ShowsOnlyBlack(screen));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, BlankedDisplay,
    ::testing::Values(DarkCase{"nothing", [](Program&) {}},
                      DarkCase{"drawing",
                               [](Program& p) {
                                 PutImageBlock(p.machine.screen(), 30, 120, test::MakeBlock(10, 10),
                                               0, 0, 0, 0);
                                 p.machine.screen().FillBox(200, 0, 300, 50, 1);
                               }},
                      DarkCase{"text",
                               [](Program& p) {
                                 p.machine.screen().SetCursor(20, 1);
                                 p.machine.screen().PrintText("HAPPY BIRTHDAY", true);
                               }},
                      DarkCase{"clearing", [](Program& p) { p.machine.screen().ClearScreen(); }},
                      // Asking for the mode already set is not a change of mode.
                      DarkCase{"same_mode",
                               [](Program& p) {
                                 p.machine.screen().SetScreenMode(Screen::kGraphicsMode);
                               }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(BlankDisplay, KeepsTheVideoMemory) {
  test::TestProgram machine;
  Screen& screen = machine.machine.screen();
  screen.SetScreenMode(Screen::kGraphicsMode, 1);
  screen.FillBox(0, 0, 100, 100, 3);
  // A copy, so that it keeps the bytes from before the blanking.
  const Screen::VideoMemory before = screen.Memory();
  BlankDisplay(machine.program.machine.screen());
  EXPECT_EQ(screen.Memory(), before);
  EXPECT_EQ(screen.Mode(), Screen::kGraphicsMode);
}

}  // namespace
}  // namespace jubilora
