/*
 * Checks how a host learns whether it must draw again: a ShownScreen remembers a screen and later
 * tells whether the screen still looks the same. Each table case remembers a screen, makes one
 * change to it and expects the match to fail. The plain tests cover an empty memory and a write
 * that alters nothing.
 */
#include "hosts/shared/shown_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/screen_fixture.h"

namespace jubilora {
namespace {

using test::GraphicsScreen;

TEST(ShownScreen, NothingIsShownAtFirst) {
  const ShownScreen shown;
  EXPECT_FALSE(shown.Matches(GraphicsScreen()));
}

TEST(ShownScreen, AnUnchangedScreenNeedsNoNewPicture) {
  Screen screen = GraphicsScreen();
  screen.FillBox(10, 10, 20, 20, 2);
  ShownScreen shown;
  shown.Remember(screen);
  screen.SetPixel(15, 15, 2);  // the colour it has already
  EXPECT_TRUE(shown.Matches(screen));
}

struct ChangeCase {
  const char* name;
  bool text_mode;
  std::function<void(Screen&)> change;
};

class ShownScreenChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ShownScreenChange, EveryChangeOfThePictureIsSeen) {
  const ChangeCase& c = GetParam();
  Screen screen = GraphicsScreen();
  // The mode is set before Remember, so that the text case tests the printing and not the switch
  // of mode.
  if (c.text_mode) screen.SetScreenMode(Screen::kTextMode);
  ShownScreen shown;
  shown.Remember(screen);
  c.change(screen);
  EXPECT_FALSE(shown.Matches(screen)) << c.name;
}

// DisplayBlanked clears one bit of the mode control and keeps the others, so the picture changes
// without a pixel being written.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShownScreenChange,
    ::testing::Values(
        ChangeCase{"Pixel", false, [](Screen& s) { s.SetPixel(319, 199, 1); }},
        ChangeCase{"Colours", false, [](Screen& s) { s.SelectColours(0); }},
        ChangeCase{"DisplayBlanked", false,
                   [](Screen& s) { s.WriteModeControl(s.ModeControl() & ~Screen::kModeVideoOn); }},
        ChangeCase{"ScreenMode", false, [](Screen& s) { s.SetScreenMode(Screen::kTextMode); }},
        ChangeCase{"TextOnTheTextScreen", true,
                   [](Screen& s) { s.PrintText("HAPPY BIRTHDAY", false); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace jubilora
