#include "print/printer_raster.h"

#include <cstdint>
#include <string_view>

namespace jubilora {
namespace {

constexpr int kPrinterChannel = 1;
// With this width the channel passes every byte unchanged and ends a line with 0D alone.
constexpr int kUnlimitedWidth = 255;
constexpr int kBandWidth = 4;

// Family 1.
constexpr int kStartPairs = 9;
constexpr std::string_view kStartPair("\x00\x0D", 2);
constexpr std::uint8_t kGraphicsStart = 0x03;
constexpr int kBandMargin = 40;
constexpr std::string_view kGraphicsLineEnd("\x03\x0E", 2);
constexpr std::string_view kGraphicsEnd("\x03\x02", 2);
constexpr std::string_view kPageEnd("\x0C\x0D", 2);
// The printer takes 03 as the start of a control pair, so a data byte never has that value.
constexpr int kControlPrefix = 0x03;
constexpr int kControlPrefixStandIn = 0x02;

// Family 2.
constexpr std::string_view kBandLead("      ");
constexpr std::string_view kGraphicsHeader("\x1B\x4B\x90\x01", 4);  // ESC K, 400 columns
constexpr std::string_view kLineSpacing("\x1B\x33\x18", 3);         // ESC 3, 24/216 inch
constexpr std::string_view kBandEnd("\x0D\x0A", 2);
constexpr std::string_view kReset("\x1B\x32\x1B\x40", 4);  // ESC 2, ESC @
constexpr std::string_view kFormFeed("\x0C", 1);
constexpr std::size_t kStripHeader = 4;

void Send(PrintContext& print, std::string_view bytes, bool line_end = false) {
  print.show.machine.files().Print(kPrinterChannel, bytes, line_end);
}

// A data byte goes out the moment it is formed, so a failing printer stops the stream there.
void SendTwice(PrintContext& print, int byte) {
  const char data = static_cast<char>(byte);
  Send(print, std::string_view(&data, 1));
  Send(print, std::string_view(&data, 1));
}

void OpenPrinterChannel(PrintContext& print) {
  FileChannels& files = print.show.machine.files();
  files.OpenPrinter(kPrinterChannel);
  files.SetWidth(kPrinterChannel, kUnlimitedWidth);
}

// Family 1 gives a pixel's colour bit 0 the higher of its two dots: pixel `i` of the band (0-3)
// takes bits 7-6 down to 1-0.
int OkidataDots(int colour, int i) {
  const int pair = ((colour & 1) << 1) | ((colour & 2) >> 1);
  return pair << (6 - 2 * i);
}

}  // namespace

void ReadinessProbe(PrintContext& print) {
  print.show.machine.printer().PrinterLine("\x07");
}

void PrintOkidataRaster(PrintContext& print) {
  const Screen& screen = print.show.machine.screen();
  OpenPrinterChannel(print);
  for (int i = 0; i < kStartPairs; ++i) Send(print, kStartPair);
  for (int x0 = Screen::kWidth - kBandWidth; x0 >= 0; x0 -= kBandWidth) {
    const char start = static_cast<char>(kGraphicsStart);
    Send(print, std::string_view(&start, 1));
    for (int i = 0; i < kBandMargin; ++i) Send(print, std::string_view("\x00", 1));
    for (int y = 0; y < Screen::kHeight - 1; ++y) {
      int dots = 0;
      for (int i = 0; i < kBandWidth; ++i) dots += OkidataDots(screen.ReadPixel(x0 + i, y), i);
      if (dots == kControlPrefix) dots = kControlPrefixStandIn;
      SendTwice(print, dots);
    }
    Send(print, kGraphicsLineEnd);
    Send(print, kGraphicsEnd);
  }
  Send(print, kPageEnd);
  print.show.machine.files().Close(kPrinterChannel);
}

void PrintOtherRaster(PrintContext& print) {
  Screen& screen = print.show.machine.screen();
  auto& strip = print.state.StripCapture;
  print.show.machine.files().CloseAll();
  OpenPrinterChannel(print);
  Send(print, kLineSpacing, true);
  Send(print, kBandEnd, true);
  for (int x0 = 0; x0 < Screen::kWidth; x0 += kBandWidth) {
    screen.GetBlock(x0, 0, x0 + kBandWidth - 1, Screen::kHeight - 1, strip);
    Send(print, kBandLead);
    Send(print, kGraphicsHeader);
    for (int y = Screen::kHeight - 1; y >= 0; --y) {
      SendTwice(print, 255 - strip[kStripHeader + static_cast<std::size_t>(y)]);
    }
    Send(print, kBandEnd);
  }
  Send(print, kReset, true);
  Send(print, kFormFeed);
  print.show.machine.files().Close(kPrinterChannel);
}

}  // namespace jubilora
