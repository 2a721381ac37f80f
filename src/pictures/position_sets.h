/*
 * Gives the starting place of the images on each picture sheet, as constant tables that
 * LoadSceneSheet copies into SpriteColumn and SpriteRow. An entry's place in its table is the link
 * to its image: entry s - 1 goes to sprite s, so inserting or reordering entries moves every later
 * image. Coordinates stay in pixels here and become byte columns only when copied.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace jubilora {

// Where a sheet's images first stand: x in pixels (stored as x / 4, a byte column) and row.
struct SpritePosition {
  // A multiple of 4 survives the division exactly, as 308 gives column 77; any other x loses its
  // remainder and lands up to 3 pixels further left.
  std::int16_t x = 0;
  // Copied unchanged into SpriteRow, with no scaling.
  std::int16_t row = 0;
};
using PositionSet = std::span<const SpritePosition>;

// The built-in position set of every sheet, image 1 first.
inline constexpr std::array<SpritePosition, 1> kJB01Positions{{{12, 0}}};
// Columns 0, 2 and 77 (x = 0, 8 and 308) lie outside the 3-76 range that EdgeClipping keeps
// sprites in.
inline constexpr std::array<SpritePosition, 9> kJB02Positions{
    {{0, 0}, {0, 14}, {0, 188}, {308, 14}, {16, 46}, {0, 0}, {0, 14}, {36, 49}, {8, 106}}};
// x = 12 gives column 3, the first one inside the EdgeClipping range; images 2 to 4 share column
// 5.
inline constexpr std::array<SpritePosition, 4> kJB03Positions{
    {{12, 15}, {20, 15}, {20, 15}, {20, 15}}};
// x = 3 gives column 0.
inline constexpr std::array<SpritePosition, 4> kJB04Positions{{{3, 23}, {3, 23}, {3, 23}, {3, 23}}};
inline constexpr std::array<SpritePosition, 1> kJB05Positions{{{12, 15}}};
// Images 2, 4, 7 and 9 share column 27, row 30, and images 3 and 5 share column 69, row 79.
inline constexpr std::array<SpritePosition, 9> kJB06Positions{{{72, 127},
                                                               {108, 30},
                                                               {276, 79},
                                                               {108, 30},
                                                               {276, 79},
                                                               {236, 15},
                                                               {108, 30},
                                                               {268, 15},
                                                               {108, 30}}};
inline constexpr std::array<SpritePosition, 1> kJB07Positions{{{12, 15}}};
// Images 4 to 8 share one place, column 38. Images 2 and 3 share column 8 but stand 3 rows apart.
inline constexpr std::array<SpritePosition, 13> kJB08Positions{{{56, 119},
                                                                {32, 15},
                                                                {32, 12},
                                                                {152, 15},
                                                                {152, 15},
                                                                {152, 15},
                                                                {152, 15},
                                                                {152, 15},
                                                                {192, 15},
                                                                {216, 15},
                                                                {252, 15},
                                                                {252, 41},
                                                                {252, 58}}};
inline constexpr std::array<SpritePosition, 3> kJB09Positions{{{12, 15}, {216, 15}, {176, 15}}};
// The longest set: its 14 entries fit well within the 35 usable sprite entries. Images 5 to 14 all
// start at column 19, row 108.
inline constexpr std::array<SpritePosition, 14> kJB10Positions{{{12, 15},
                                                                {28, 64},
                                                                {28, 64},
                                                                {24, 15},
                                                                {76, 108},
                                                                {76, 108},
                                                                {76, 108},
                                                                {76, 108},
                                                                {76, 108},
                                                                {76, 108},
                                                                {76, 108},
                                                                {76, 108},
                                                                {76, 108},
                                                                {76, 108}}};
// Odd images start at column 9, row 19, even ones at column 21, row 76.
inline constexpr std::array<SpritePosition, 6> kJB11Positions{
    {{36, 19}, {84, 76}, {36, 19}, {84, 76}, {36, 19}, {84, 76}}};
inline constexpr std::array<SpritePosition, 5> kJB12Positions{
    {{28, 17}, {116, 17}, {192, 22}, {48, 107}, {168, 124}}};

}  // namespace jubilora
