// Feeds any arguments and any block to PutImageBlock and PutImageBlockFlipped. The block lives
// in an allocation of its own exact size, so AddressSanitizer stops any read outside it; the
// screen's state around the video memory must come through unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "video/flipped_put.h"
#include "video/image_block_put.h"

namespace {

struct Fixture {
  jubilora::HeadlessHost host;
  jubilora::Machine machine{host, jubilora::MachineOptions{}};
};

int Argument(const std::uint8_t* data, int index) {
  std::int16_t value = 0;
  std::memcpy(&value, data + 2 * index, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kArgumentBytes = 12;
  if (size < kArgumentBytes) return 0;
  static Fixture fixture;
  jubilora::Screen& screen = fixture.machine.screen();
  const std::vector<std::uint8_t> block(data + kArgumentBytes, data + size);

  jubilora::PutImageBlock(screen, Argument(data, 0), Argument(data, 1), block, Argument(data, 2),
                          Argument(data, 3), Argument(data, 4), Argument(data, 5));
  jubilora::PutImageBlockFlipped(screen, Argument(data, 0), Argument(data, 1), block);

  // What lies beside the video memory in the screen: the text grid, cursor and mode.
  if (screen.Mode() != jubilora::Screen::kTextMode || screen.CursorRow() != 1 ||
      screen.CursorColumn() != 1 ||
      screen.ModeControl() != (jubilora::Screen::kModeVideoOn | jubilora::Screen::kModeBlink) ||
      screen.TextCell(1, 1) != ' ' || screen.TextCell(25, 40) != ' ') {
    std::abort();
  }
  return 0;
}
