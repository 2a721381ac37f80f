/*
 * Specifies the run-length format of picture sheets and what the buffer holds after a load. A
 * file's bytes land in a raw area, a two-byte length says how much of the stream to decode, and
 * the runs are written to the sheet area from its start. Neither area is cleared between loads, so
 * leftovers of earlier files are part of the expected results. The fixture tests go through the
 * program's buffer, by direct copy or through the loader; the limit tests call the stream decoder
 * on plain arrays and check its counts and its cut flag.
 */
#include "pictures/sheet_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pictures/sheet_loading.h"
#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"

namespace jubilora {
namespace {

using test::SheetFileBytes;

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> bytes;
  for (const int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
  return bytes;
}

// A literal run of `count` bytes starting at `first`, counting up.
std::vector<std::uint8_t> Literal(int count, int first) {
  // The braces make a vector holding one element, the control byte. The count must be 1 to 127,
  // since larger values mean a repeat.
  std::vector<std::uint8_t> run{static_cast<std::uint8_t>(count)};
  for (int i = 0; i < count; ++i) run.push_back(static_cast<std::uint8_t>(first + i));
  return run;
}

std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each test gets a fresh machine. Decode bypasses the disk and tests the decoder alone, while Load
// writes a real file and takes the loader's path, which matters for what a missing file leaves
// behind.
class SheetDecoding : public ::testing::Test {
 protected:
  // Puts the file's bytes into the RawSheetArea as the loader would and decodes them.
  void Decode(const std::string& file) {
    auto raw = program().pictures.state.PictureBuffer.RawSheetArea();
    std::copy(file.begin(), file.end(), raw.begin());
    DecodePictureSheet(program().pictures.state.PictureBuffer);
  }
  void Load(const std::string& name, const std::string& file) {
    machine_.folder.Write("A/" + name, file);
    LoadPictureSheet(program().pictures, name);
  }
  Program& program() { return machine_.program; }
  // A view into the live buffer, so a later decode changes what it shows; SheetBytes returns a
  // copy that can be compared as a vector.
  std::span<const std::uint8_t> Sheet(std::size_t count) {
    return program().pictures.state.PictureBuffer.SheetArea().first(count);
  }
  std::vector<std::uint8_t> SheetBytes(std::size_t count) {
    const auto sheet = Sheet(count);
    return {sheet.begin(), sheet.end()};
  }

  test::TestProgram machine_;
};

struct RunCase {
  const char* name;
  std::vector<std::uint8_t> stream;
  std::vector<std::uint8_t> decoded;  // the sheet's first bytes afterwards (it starts all 0xEE)
};

// Uses WithParamInterface because SheetDecoding already derives from Test, and TestWithParam would
// bring in a second Test base.
class ControlBytes : public SheetDecoding, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ControlBytes, WriteWhatTheRunSays) {
  const RunCase& c = GetParam();
  auto sheet = program().pictures.state.PictureBuffer.SheetArea();
  std::fill(sheet.begin(), sheet.end(), std::uint8_t{0xEE});
  Decode(SheetFileBytes(c.stream));
  EXPECT_EQ(SheetBytes(c.decoded.size()), c.decoded);
}

// The tail of 0xEE is the fill left after the run, so a decoder that writes one byte too many
// fails the comparison.
std::vector<std::uint8_t> Repeated(std::size_t count, int value, std::size_t tail = 4) {
  std::vector<std::uint8_t> bytes(count, static_cast<std::uint8_t>(value));
  bytes.insert(bytes.end(), tail, 0xEE);
  return bytes;
}

std::vector<std::uint8_t> Counting(int count, int first) {
  std::vector<std::uint8_t> bytes = Literal(count, first);
  bytes.erase(bytes.begin());
  bytes.insert(bytes.end(), 4, 0xEE);
  return bytes;
}

// Control bytes 1 to 127 copy that many bytes; from 129 up the next byte is repeated control - 128
// times. In the mixed case 2 copies 1 and 2, 131 writes three 5s, and 1 copies the 6.
INSTANTIATE_TEST_SUITE_P(
    Runs, ControlBytes,
    ::testing::Values(
        // 0 consumes itself only: the literal after it lands at byte 0.
        RunCase{"zero", Bytes({0, 2, 7, 8}), Bytes({7, 8, 0xEE})},
        // 128 consumes the byte after it and writes nothing.
        RunCase{"repeat_nothing", Bytes({128, 9, 2, 7, 8}), Bytes({7, 8, 0xEE})},
        RunCase{"literal_127", Literal(127, 1), Counting(127, 1)},
        RunCase{"repeat_127", Bytes({255, 0x3C}), Repeated(127, 0x3C)},
        RunCase{"repeat_1", Bytes({129, 0x3C}), Repeated(1, 0x3C)},
        RunCase{"mixed", Bytes({2, 1, 2, 131, 5, 1, 6}), Bytes({1, 2, 5, 5, 5, 6, 0xEE})}),
    [](const auto& run) { return std::string(run.param.name); });

TEST_F(SheetDecoding, LengthIsHighByteFirst) {
  // 0x01 0x00 is 256 bytes: two literal runs of 127. Read low byte first it would be 1, and only
  // the first run would be decoded.
  const auto stream = Joined({Literal(127, 1), Literal(127, 128), Bytes({0x85, 0x77})});
  // The helper would state all 258 bytes, so the length is overwritten with 256: two literals of 1
  // + 127 bytes each. The final repeat of 0x77 then lies just outside it. The second literal ends
  // with 128 + 126 = 254 at index 253.
  std::string file = SheetFileBytes(stream);
  file[0] = 0x01;
  file[1] = 0x00;
  Decode(file);
  EXPECT_EQ(Sheet(254)[253], 254);
  EXPECT_EQ(Sheet(260)[254], 0) << "the run after the 256 stated bytes was decoded";
}

TEST_F(SheetDecoding, BytesAfterTheStatedLengthAreNeverDecoded) {
  std::string file = SheetFileBytes(Bytes({2, 0x11, 0x22}));
  file += std::string("\x83\x44\x02\x55\x66", 5);
  Decode(file);
  EXPECT_EQ(SheetBytes(6), Bytes({0x11, 0x22, 0, 0, 0, 0}));
}

// The length is compared between runs, not inside one. After 0x83 and 0x44 two bytes are consumed
// against a length of 1, so the literal that follows is not started.
TEST_F(SheetDecoding, TheLastRunIsFinishedPastTheStatedLength) {
  // The length covers the control byte only; its run takes the bytes that follow.
  std::string file = SheetFileBytes(Bytes({0x83}));
  file += std::string("\x44\x02\x55\x66", 4);
  Decode(file);
  EXPECT_EQ(SheetBytes(5), Bytes({0x44, 0x44, 0x44, 0, 0}));
}

// The empty file does replace the stated length with 0, but decoding nothing leaves the sheet area
// as it was.
TEST_F(SheetDecoding, LengthZeroKeepsThePreviousSheet) {
  Load("FIRST.HSL", SheetFileBytes(Bytes({3, 1, 2, 3})));
  Load("EMPTY.HSL", SheetFileBytes({}));
  EXPECT_EQ(SheetBytes(4), Bytes({1, 2, 3, 0}));
}

TEST_F(SheetDecoding, AShorterSheetLeavesTheLongerOnesTail) {
  Load("LONG.HSL", SheetFileBytes(Bytes({134, 0x99})));
  Load("SHORT.HSL", SheetFileBytes(Bytes({2, 1, 2})));
  EXPECT_EQ(SheetBytes(7), Bytes({1, 2, 0x99, 0x99, 0x99, 0x99, 0}));
}

// The failed load leaves the raw area holding JB03, and decoding it again restores the first three
// bytes. The other three keep the scratch value, as the stream does not reach them.
TEST_F(SheetDecoding, AMissingFileDecodesTheLastFileReadAgain) {
  Load("JB03.HSL", SheetFileBytes(Bytes({3, 1, 2, 3})));
  // The disk maker borrows the buffer as scratch space.
  auto sheet = program().pictures.state.PictureBuffer.SheetArea();
  std::fill(sheet.begin(), sheet.begin() + 6, std::uint8_t{0x5A});
  LoadPictureSheet(program().pictures, "NOSUCH.HSL");
  EXPECT_EQ(SheetBytes(6), Bytes({1, 2, 3, 0x5A, 0x5A, 0x5A}));
}

// On a fresh machine the raw area reads as length 0, so a missing file changes nothing.
TEST_F(SheetDecoding, AnAllZeroRawSheetAreaDecodesToNothing) {
  auto sheet = program().pictures.state.PictureBuffer.SheetArea();
  std::fill(sheet.begin(), sheet.end(), std::uint8_t{0x5A});
  LoadPictureSheet(program().pictures, "NOSUCH.HSL");
  EXPECT_TRUE(std::all_of(sheet.begin(), sheet.end(), [](auto b) { return b == 0x5A; }));
}

// Hostile streams: the decoder stops inside both areas and says where.
TEST(SheetDecoderLimits, ARunPastTheSheetAreaIsCutAtItsEnd) {
  std::vector<std::uint8_t> raw(22002, 0xFF);  // 65,535 bytes of runs of 127
  // The 16 spare bytes lie behind the span given to the decoder and would show an overrun. 251
  // whole runs write 31877 bytes, so the next one is cut after 123.
  std::vector<std::uint8_t> sheet(32000 + 16, 0);
  const auto result = DecodeSheetStream(raw, std::span(sheet).first(32000));
  EXPECT_TRUE(result.cut);
  EXPECT_EQ(result.written, 32000u);
  EXPECT_EQ(sheet[31999], 0xFF);
  EXPECT_EQ(sheet[32000], 0) << "written past the sheet area";
}

TEST(SheetDecoderLimits, ALiteralPastTheRawAreaIsCutAtItsEnd) {
  // 65,535 stated bytes; the last literal run starts 10 bytes before the end of the area.
  std::vector<std::uint8_t> raw(22002, 0);
  raw[0] = 0xFF;
  raw[1] = 0xFF;
  // The zeros before it are control bytes that consume themselves and write nothing. The run
  // starts at index 21992 and finds 9 bytes, up to index 22001. Consumed excludes the two length
  // bytes, hence 22000.
  raw[22002 - 10] = 127;
  std::vector<std::uint8_t> sheet(32000, 0);
  const auto result = DecodeSheetStream(raw, sheet);
  EXPECT_TRUE(result.cut);
  EXPECT_EQ(result.consumed, 22000u);
  EXPECT_EQ(result.written, 9u);
}

TEST(SheetDecoderLimits, ARepeatWhoseByteLiesPastTheRawAreaStops) {
  std::vector<std::uint8_t> raw(22002, 0);
  raw[0] = 0xFF;
  raw[1] = 0xFF;
  // A repeat of 16 as the very last byte: the value to repeat would lie outside the area, so
  // nothing may be written.
  raw.back() = 0x90;
  std::vector<std::uint8_t> sheet(32000, 0);
  const auto result = DecodeSheetStream(raw, sheet);
  EXPECT_TRUE(result.cut);
  EXPECT_EQ(result.written, 0u);
}

TEST(SheetDecoderLimits, AWholeStreamIsNotCut) {
  // The stated 4 bytes end at the control byte 0x83, and its value 7 is the fifth. Finishing that
  // run is not a cut, so consumed may exceed the stated length: 2 literal bytes and 3 repeats make
  // 5 written.
  const std::vector<std::uint8_t> raw = {0, 4, 2, 1, 2, 0x83, 7};
  std::vector<std::uint8_t> sheet(8, 0);
  const auto result = DecodeSheetStream(raw, sheet);
  EXPECT_FALSE(result.cut);
  EXPECT_EQ(result.consumed, 5u);
  EXPECT_EQ(result.written, 5u);
}

}  // namespace
}  // namespace jubilora
