#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "machine/printer.h"
#include "support/test_machine.h"

namespace jubilora::test {

// A program whose printer port leads to a simulated printer, in graphics mode with a clear
// screen, ready to have a page drawn and printed.
struct PrintingProgram {
  SimulatedPrinter* printer = nullptr;
  std::unique_ptr<TestProgram> test;

  explicit PrintingProgram(std::unique_ptr<PrinterDestination> behind = nullptr,
                           std::string_view key_script = {}) {
    MachineOptions options;
    auto simulated = std::make_unique<SimulatedPrinter>(std::move(behind));
    printer = simulated.get();
    options.printer = std::move(simulated);
    test = std::make_unique<TestProgram>(key_script, std::move(options));
    Screen().SetScreenMode(Screen::kGraphicsMode, 1);
  }
  Program& program() { return test->program; }
  Machine& machine() { return test->machine; }
  jubilora::Screen& Screen() { return test->machine.screen(); }
  std::string Received() const {
    return std::string(printer->Received().begin(), printer->Received().end());
  }
};

// The data byte at `index` (from 0, counted from a band's first data byte) of band `band`.
using BandData = std::function<std::uint8_t(int band, int index)>;

inline constexpr int kBands = 80;
inline constexpr int kOkidataDataBytes = 398;
inline constexpr int kOtherDataBytes = 400;

// Family 1's stream around the given data bytes.
inline std::string OkidataStream(const BandData& data) {
  std::string s;
  for (int i = 0; i < 9; ++i) s += std::string("\x00\x0D", 2);
  for (int band = 0; band < kBands; ++band) {
    s += '\x03';
    s += std::string(40, '\x00');
    for (int i = 0; i < kOkidataDataBytes; ++i) s += static_cast<char>(data(band, i));
    s += "\x03\x0E\x03\x02";
  }
  s += "\x0C\x0D";
  return s;
}

// Family 2's stream around the given data bytes.
inline std::string OtherStream(const BandData& data) {
  std::string s = "\x1B\x33\x18\x0D\x0D\x0A\x0D";
  for (int band = 0; band < kBands; ++band) {
    s += "      \x1B\x4B\x90\x01";
    for (int i = 0; i < kOtherDataBytes; ++i) s += static_cast<char>(data(band, i));
    s += "\x0D\x0A";
  }
  s += "\x1B\x32\x1B\x40\x0D\x0C";
  return s;
}

inline BandData Every(std::uint8_t byte) {
  return [byte](int, int) { return byte; };
}

}  // namespace jubilora::test
