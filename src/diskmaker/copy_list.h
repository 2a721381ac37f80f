#pragma once

#include <array>

namespace jubilora {

// One file of a greeting disk and its size in 512-byte blocks.
struct CopyEntry {
  const char* name;
  int blocks;
};

// What a greeting disk holds besides NAME.DAT, in the order it is copied. Each count is the size
// of the file the build ships, rounded up to whole blocks (a test compares them), and stays
// within the 105 blocks of the PictureBuffer.
inline constexpr std::array<CopyEntry, 12> kCopyList = {{
    {"JUBILORA.EXE", 1},
    {"JB01.HSL", 13},
    {"JB02.HSL", 28},
    {"JB03.HSL", 11},
    {"JB04.HSL", 3},
    {"JB05.HSL", 10},
    {"JB06.HSL", 6},
    {"JB07.HSL", 8},
    {"JB08.HSL", 10},
    {"JB09.HSL", 17},
    {"JB10.HSL", 31},
    {"JB11.HSL", 30},
}};

}  // namespace jubilora
