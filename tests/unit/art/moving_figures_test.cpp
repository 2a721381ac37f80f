// Every moving figure of the show, played over its own background the way its scene script
// moves it: nothing is ever erased, so wherever the figure no longer is, the screen must show
// exactly what it would show had the figure never passed.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "unit/art/art_sheets.h"
#include "unit/art/show_model.h"

namespace jubilora::test::art {
namespace {

// A scene drawn twice: as the script draws it, and without the figures under test. The two
// must agree everywhere except under the figures where they stand now.
struct TwoScreens {
  ShowScreen played;
  ShowScreen clean;

  void Draw(const Picture& image, int column, int row) {
    played.Draw(image, column, row);
    clean.Draw(image, column, row);
  }
  void Box(int x1, int y1, int x2, int y2, std::uint8_t c) {
    played.Box(x1, y1, x2, y2, c);
    clean.Box(x1, y1, x2, y2, c);
  }
};

std::string Where(const Difference& d) {
  return "trail at x " + std::to_string(d.x) + ", y " + std::to_string(d.y);
}

TEST(MovingFigures, HelicopterCrossesTheVillageLeavingNoTrail) {
  const ArtSheet& jb03 = Sheet("JB03");
  ShowScreen screen;
  screen.Put(jb03.Image(1), 3, 15);
  const ShowScreen village = screen;
  const int width = jb03.Image(2).Columns();
  int draws = 0;
  for (int k = 76; k >= 7 - width; k -= 3) {
    for (int frame = 0; frame < 3; ++frame) {
      const Rect drawn = screen.Draw(jb03.Image(2 + frame), k - frame, 15);
      draws += !drawn.Empty();
      const Difference d = FirstDifference(screen, village, {drawn});
      ASSERT_FALSE(d.found) << Where(d) << " with the helicopter at column " << k - frame;
    }
  }
  EXPECT_GT(draws, 70);
  // Gone past the left edge, it leaves the village as it was.
  const Difference d = FirstDifference(screen, village);
  EXPECT_FALSE(d.found) << Where(d) << " after the crossing";
  EXPECT_FALSE(screen.overflowed);
}

// The lettered name strip: the letters on a colour 1 band, the lettered part centred on pixel
// 160, cut to x 12-307.
Picture NameBanner(const std::string& name) {
  const ArtSheet& jb02 = Sheet("JB02");
  const int n = static_cast<int>(name.size());
  ShowScreen band;
  band.Box(0, 0, 319, 20, 1);
  for (int i = 0; i < n; ++i)
    band.Put(jb02.Image(name[static_cast<std::size_t>(i)] - 55), 7 * i, 0);
  ShowScreen centred;
  centred.Box(0, 0, 319, 20, 1);
  for (int y = 0; y <= 17; ++y) {
    for (int x = 0; x <= 28 * n; ++x) centred.Set(160 - 14 * n + x, y, band.At(x, y));
  }
  Picture banner;
  banner.width = 296;
  banner.height = 18;
  for (int y = 0; y < 18; ++y) {
    for (int x = 12; x <= 307; ++x) banner.pixels.push_back(centred.At(x, y));
  }
  return banner;
}

class TowingFlight : public ::testing::TestWithParam<std::string> {};

TEST_P(TowingFlight, UncoversTheBannerBehindTheHelicopterLeavingNoTrail) {
  const ArtSheet& jb03 = Sheet("JB03");
  const ArtSheet& jb04 = Sheet("JB04");
  const Picture banner = NameBanner(GetParam());
  ShowScreen screen;
  screen.Put(jb03.Image(1), 3, 15);
  ShowScreen expected = screen;  // the village with the banner uncovered so far
  const int width = jb04.Image(2).Columns();
  for (int k = 3 - width; k <= 76; k += 4) {
    for (int s = 1; s <= 4; ++s) {
      const int column = k + s - 1;
      const Rect drawn = screen.Draw(jb04.Image(s), column, 23);
      if (column >= 3 && column <= 75) {
        const Clip one_column{column - 3, 0, 1, 0};
        screen.Put(banner, column, 39, one_column);
        expected.Put(banner, column, 39, one_column);
      }
      const Difference d = FirstDifference(screen, expected, {drawn});
      ASSERT_FALSE(d.found) << Where(d) << " with the helicopter at column " << column;
    }
  }
  const Difference d = FirstDifference(screen, expected);
  EXPECT_FALSE(d.found) << Where(d) << " after the flight";
  EXPECT_FALSE(screen.overflowed);
}

INSTANTIATE_TEST_SUITE_P(Art, TowingFlight,
                         ::testing::Values("", "A", "SOPHIE", "MAXIMILIAN", "WWWWWWWWWW"),
                         [](const auto& p) {
                           return p.param.empty() ? std::string("NoName") : p.param;
                         });

TEST(MovingFigures, CarDrivesUpToTheHouseLeavingNoTrail) {
  const ArtSheet& jb05 = Sheet("JB05");
  const ArtSheet& jb06 = Sheet("JB06");
  // Images 2-9 stand at their places from the scene's position set.
  const int columns[] = {0, 18, 27, 69, 27, 69, 59, 27, 67, 27};
  const int rows[] = {0, 127, 30, 79, 30, 79, 15, 30, 15, 30};
  TwoScreens scene;
  scene.played.Put(jb05.Image(1), 3, 15);
  scene.clean.Put(jb05.Image(1), 3, 15);
  auto draw = [&](int s) { scene.Draw(jb06.Image(s), columns[s], rows[s]); };
  scene.Box(98, 72, 107, 89, 3);
  for (int s = 2; s <= 5; ++s) draw(s);
  draw(7);
  draw(3);
  draw(6);
  int mover = 127;
  Rect car;
  for (int k = 1; k <= 14; ++k) {
    for (int s : {4, 3, 7, 5}) {
      draw(s);
      for (int twice = 0; twice < 2; ++twice) {
        car = scene.played.Draw(jb06.Image(1), mover--, 127);
        const Difference d = FirstDifference(scene.played, scene.clean, {car});
        ASSERT_FALSE(d.found) << Where(d) << " with the car at column " << mover + 1;
      }
    }
  }
  draw(9);
  draw(6);
  draw(8);
  scene.Box(138, 49, 144, 53, 3);
  // It stops whole at column 16, and nothing the scene draws afterwards covers any of it.
  const Picture& image = jb06.Image(1);
  EXPECT_EQ(car.x1, 64);
  EXPECT_EQ(car.x2, 64 + image.width - 1);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      ASSERT_EQ(scene.played.At(64 + x, 127 + y), image.At(x, y))
          << "car cut at " << x << ", " << y;
    }
  }
  const Difference d = FirstDifference(scene.played, scene.clean, {car});
  EXPECT_FALSE(d.found) << Where(d) << " at the end";
  EXPECT_FALSE(scene.played.overflowed);
}

// The hopping clown of the third scene: a hop of four steps (rows 12, 7, 12, 17) or of two
// (12, 17), in a random direction, kept to its columns and cut at rows 16 and 118.
struct Hopper {
  int phase = -1;
  int column = 8;
  int direction = 0;
  std::mt19937 random{20240101};

  double Next() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

  Rect Step(ShowScreen& screen, const ArtSheet& jb08) {
    if (phase < 0) {
      if (column < 3) {
        direction = 1;
        phase = 3;
      } else if (column > 16) {
        direction = -1;
        phase = 3;
      } else {
        direction = Next() > 0.5 ? -1 : 1;
        if ((column == 3 && direction == -1) || (column == 16 && direction == 1)) {
          phase = 3;
        } else {
          phase = Next() > 0.5 ? 3 : 1;
        }
      }
    }
    const int s = phase == 0 ? 2 : 3;
    const Picture& image = jb08.Image(s);
    column += direction;
    const int lift = phase == 3 ? 1 : phase;
    int row = 17 - 5 * lift;
    Clip clip;
    clip.copy_rows = image.height;
    if (row < 16) {
      clip.top_skip = 16 - row;
      row = 16;
      clip.copy_rows -= clip.top_skip;
    }
    if (row + clip.copy_rows > 119) clip.copy_rows = 119 - row;
    if (column > 16) clip.copy_width = image.Columns() - column + 16;
    --phase;
    return screen.Draw(image, column, row, clip);
  }
};

TEST(MovingFigures, ClownHopsAtRandomLeavingNoTrail) {
  const ArtSheet& jb07 = Sheet("JB07");
  const ArtSheet& jb08 = Sheet("JB08");
  ShowScreen screen;
  screen.Put(jb07.Image(1), 3, 15);
  const ShowScreen fair = screen;
  Hopper hopper;
  int lowest = 99, highest = -99;
  for (int step = 0; step < 4000; ++step) {
    const Rect drawn = hopper.Step(screen, jb08);
    lowest = std::min(lowest, hopper.column);
    highest = std::max(highest, hopper.column);
    const Difference d = FirstDifference(screen, fair, {drawn});
    ASSERT_FALSE(d.found) << Where(d) << " at hop step " << step << ", column " << hopper.column;
  }
  // The sequence took it out past both ends of its range.
  EXPECT_LT(lowest, 3);
  EXPECT_GT(highest, 16);
  EXPECT_FALSE(screen.overflowed);
}

TEST(MovingFigures, TrainPassesTheFairWhileTheClownHopsLeavingNoTrail) {
  const ArtSheet& jb07 = Sheet("JB07");
  const ArtSheet& jb08 = Sheet("JB08");
  TwoScreens scene;
  scene.played.Put(jb07.Image(1), 3, 15);
  scene.clean.Put(jb07.Image(1), 3, 15);
  Hopper hopper;
  int mover = 97;
  Rect train, clown;
  for (int k = 1; k <= 15; ++k) {
    for (int s = 4; s <= 8; ++s) {
      scene.Draw(jb08.Image(s), 38, 15);
      clown = hopper.Step(scene.played, jb08);
      for (int twice = 0; twice < 2; ++twice) {
        train = scene.played.Draw(jb08.Image(1), mover--, 119);
        const Difference d = FirstDifference(scene.played, scene.clean, {train, clown});
        ASSERT_FALSE(d.found) << Where(d) << " with the train at column " << mover + 1;
      }
    }
  }
  const int ends[][2] = {{48, 15}, {54, 15}, {63, 15}, {63, 41}, {63, 58}};
  for (int s = 9; s <= 13; ++s) scene.Draw(jb08.Image(s), ends[s - 9][0], ends[s - 9][1]);
  scene.Box(257, 89, 297, 118, 0);
  // The train has left the picture: only the clown is there to tell the two apart.
  EXPECT_TRUE(train.Empty());
  const Difference d = FirstDifference(scene.played, scene.clean, {clown});
  EXPECT_FALSE(d.found) << Where(d) << " at the end";
  EXPECT_FALSE(scene.played.overflowed);
}

// The cake stage with an age: the background's top 90 rows and the two icing frames in turn,
// then the final picture in its two parts. The age stays, and no trace of the icing is left.
class CakeStage : public ::testing::TestWithParam<std::string> {};

void DrawAge(ShowScreen& screen, const ArtSheet& jb10, const std::string& age) {
  const int tens = age.size() == 2 ? age[0] - '0' : 0;
  const int units = age.empty() ? 0 : age.back() - '0';
  if (tens != 0) {
    screen.Draw(jb10.Image(tens + 5), 19, 108);
    screen.Draw(jb10.Image(units + 5), 23, 108);
  } else if (units != 0) {
    screen.Draw(jb10.Image(units + 5), 21, 108);
  }
}

void DrawFinal(ShowScreen& screen, const ArtSheet& jb10) {
  screen.Draw(jb10.Image(4), 6, 15, {0, 0, 22, 81});
  screen.Draw(jb10.Image(4), 28, 15, {22, 0, 0, 0});
}

TEST_P(CakeStage, EndsWithTheAgeAndTheFinalPictureOnly) {
  const ArtSheet& jb10 = Sheet("JB10");
  ShowScreen played;
  played.Put(jb10.Image(1), 3, 15);
  DrawAge(played, jb10, GetParam());
  ShowScreen clean = played;
  for (int k = 1; k <= 14; ++k) {
    played.Draw(jb10.Image(1), 3, 15, {0, 0, 0, 90});
    played.Draw(jb10.Image(2), 7, 64);
    played.Draw(jb10.Image(3), 7, 64);
  }
  DrawFinal(played, jb10);
  DrawFinal(clean, jb10);
  const Difference d = FirstDifference(played, clean);
  EXPECT_FALSE(d.found) << "icing left at x " << d.x << ", y " << d.y;
  // The final picture covers nothing of the digits.
  ShowScreen age_only;
  DrawAge(age_only, jb10, GetParam());
  for (int y = 108; y < 108 + jb10.Image(5).height; ++y) {
    for (int x = 76; x < 108; ++x) {
      if (age_only.At(x, y) == 2) {
        ASSERT_EQ(played.At(x, y), 2) << "digit covered at " << x;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Art, CakeStage, ::testing::Values("7", "10", "88", "99", ""),
                         [](const auto& p) {
                           return p.param.empty() ? std::string("NoAge") : "Age" + p.param;
                         });

}  // namespace
}  // namespace jubilora::test::art
