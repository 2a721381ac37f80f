#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace jubilora {

// The two kinds of printer the printout knows: the 9-pin printer in its own graphics mode, and
// a printer of the ESC/P language. None until the printer family menu has been answered.
enum class PrinterFamily { kNone = 0, kNinePinGraphics = 1, kEscP = 2 };

// The printing subsystem's shared state.
struct PrintState {
  // A band of 4 x 200 screen pixels in the ImageBlock layout: two words, then a byte a row.
  static constexpr std::size_t kStripCaptureSize = 204;

  PrinterFamily PrinterType = PrinterFamily::kNone;
  // The scene (1-3) of a full page or the picture (1-5) of a quarter page; 0 when cancelled.
  int PrintChoice = 0;
  // Scratch for family 2's raster, reused for every band.
  std::array<std::uint8_t, kStripCaptureSize> StripCapture{};
};

}  // namespace jubilora
