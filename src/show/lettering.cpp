/*
 * Letters the name and the age with images from the sheet in PictureBuffer, so each function needs
 * its own sheet loaded first. BuildNameBanner composes the name on the screen and keeps it as a
 * block in the shared state for VillageScene. LetterName and DrawAgeDigits draw straight into the
 * current scene, the age through the sprite position table.
 */
#include "show/lettering.h"

#include <algorithm>
#include <string>

#include "pictures/sheet_loading.h"
#include "show/name_file.h"
#include "show/script_steps.h"
#include "video/blank_display.h"
#include "video/graphics_screen.h"
#include "video/image_block_put.h"

namespace jubilora {
namespace {

constexpr int kTitleLetterOffset = 55;  // letter code c is image c - 55 of the menu sheet
constexpr int kSceneLetterOffset = 58;  // letter code c is image c - 58 of the candles sheet
constexpr int kTitleLetterColumns = 7;
constexpr int kSceneLetterColumns = 6;
constexpr int kNameRow = 151;
constexpr int kDigitImageOffset = 5;

// A character with a glyph: the capitals A-Z. Others stay blank, like a space.
bool HasGlyph(char c) {
  return c >= 'A' && c <= 'Z';
}

// The name as the lettering takes it: never longer than the banner holds.
std::string LetteredName(const ShowContext& show) {
  const std::string& name = show.details.RecipientName;
  return name.substr(0, std::min(name.size(), kLongestName));
}

}  // namespace

void BuildNameBanner(ShowContext& show) {
  Screen& screen = show.machine.screen();
  auto& store = show.state.NameBanner;
  const std::string name = LetteredName(show);
  const int n = static_cast<int>(name.size());

  BlankDisplay(show.machine.screen());
  screen.FillBox(0, 0, 319, 20, 1);
  for (int i = 0; i < n; ++i) {
    // A blank still takes up its seven columns, because the position comes from i.
    if (!HasGlyph(name[static_cast<std::size_t>(i)])) continue;
    const int image = name[static_cast<std::size_t>(i)] - kTitleLetterOffset;
    PutImageBlock(show.machine.screen(), kTitleLetterColumns * i, 0,
                  SheetImageBlock(show.pictures.state.PictureBuffer, image), 0, 0, 0, 0);
  }
  // A letter is 7 byte columns, or 28 pixels, so four letters are lifted from the left edge and
  // put back at pixel 104. The box between wipes the left-aligned copy, which would otherwise show
  // beside the centred one.
  screen.GetBlock(0, 0, 28 * n, 17, store);
  screen.FillBox(0, 0, 319, 20, 1);
  screen.PutBlock(160 - 14 * n, 0, store, Screen::PutAction::kPset);
  screen.GetBlock(12, 0, 307, 17, store);

  screen.ClearScreen();
  screen.SetScreenMode(Screen::kTextMode);
  SetGraphicsScreen(screen);
}

void LetterName(ShowContext& show) {
  const std::string name = LetteredName(show);
  const int n = static_cast<int>(name.size());
  // Half of 80 columns less half the name: five letters start at column 25 and end at 54.
  const int first_column = 40 - 3 * n;
  for (int i = 0; i < n; ++i) {
    const char c = name[static_cast<std::size_t>(i)];
    if (!HasGlyph(c)) continue;
    const int column = first_column + kSceneLetterColumns * i;
    Trace(show, [&] {
      return "letter " + std::string(1, c) + " at " + std::to_string(column) + "," +
             std::to_string(kNameRow);
    });
    PutImageBlock(show.machine.screen(), column, kNameRow,
                  SheetImageBlock(show.pictures.state.PictureBuffer, c - kSceneLetterOffset), 0, 0,
                  0, 0);
  }
}

void DrawAgeDigits(ShowContext& show) {
  const GreetingDetails& details = show.details;
  auto& columns = show.pictures.state.SpriteColumn;
  // An empty age and an age of 0 both leave the cake without digits.
  if (details.AgeTens == 0 && details.AgeUnits == 0) return;
  const int units = details.AgeUnits + kDigitImageOffset;
  if (details.AgeTens != 0) {
    const int tens = details.AgeTens + kDigitImageOffset;
    columns[static_cast<std::size_t>(tens)] = 19;
    Draw(show, tens);
    // For 44 both digits are image 9, so its column may change to 23 only after the tens digit is
    // drawn at 19.
    columns[static_cast<std::size_t>(units)] = 23;
    Draw(show, units);
  } else {
    columns[static_cast<std::size_t>(units)] = 21;
    Draw(show, units);
  }
}

}  // namespace jubilora
