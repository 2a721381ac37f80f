#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace jubilora {

// The printing subsystem's shared state.
struct PrintState {
  // A band of 4 x 200 screen pixels in the ImageBlock layout: two words, then a byte a row.
  static constexpr std::size_t kStripCaptureSize = 204;

  // 1: the 9-pin printer in its own graphics mode; 2: a printer of the ESC/P language. It is 0
  // until the printer family menu has been answered.
  int PrinterType = 0;
  // The scene (1-3) of a full page or the picture (1-5) of a quarter page; 0 when cancelled.
  int PrintChoice = 0;
  // Scratch for family 2's raster, reused for every band.
  std::array<std::uint8_t, kStripCaptureSize> StripCapture{};
};

}  // namespace jubilora
