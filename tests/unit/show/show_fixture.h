#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"

namespace jubilora::test {

// Image sizes (byte columns, rows) of the small sheets the show tests play with. The widths that
// the scripts test are chosen so that every tune moment comes up: the crossing helicopter is 5
// columns wide and the towing one 20.
inline const std::map<std::string, std::vector<std::pair<int, int>>>& FixtureSheetSizes() {
  static const std::map<std::string, std::vector<std::pair<int, int>>> sizes = {
      {"JB01.HSL", {{4, 6}}},
      {"JB02.HSL", std::vector<std::pair<int, int>>(35, {2, 4})},
      {"JB03.HSL", {{6, 5}, {5, 4}, {5, 4}, {5, 4}}},
      {"JB04.HSL", {{20, 3}, {20, 3}, {20, 3}, {20, 3}}},
      {"JB05.HSL", {{6, 5}}},
      {"JB06.HSL", std::vector<std::pair<int, int>>(9, {3, 4})},
      {"JB07.HSL", {{6, 5}}},
      {"JB08.HSL",
       {{10, 4},
        {2, 12},
        {2, 12},
        {2, 3},
        {2, 3},
        {2, 3},
        {2, 3},
        {2, 3},
        {2, 3},
        {2, 3},
        {2, 3},
        {2, 3},
        {2, 3}}},
      {"JB09.HSL", {{6, 5}, {2, 3}, {2, 3}}},
      {"JB10.HSL", std::vector<std::pair<int, int>>(14, {2, 3})},
      {"JB11.HSL", std::vector<std::pair<int, int>>(32, {2, 3})},
      {"JB12.HSL", std::vector<std::pair<int, int>>(5, {2, 3})},
  };
  return sizes;
}

// The sheet file of a decoded sheet, in literal runs.
inline std::string EncodeSheetFile(const std::vector<std::uint8_t>& sheet) {
  std::vector<std::uint8_t> stream;
  for (std::size_t at = 0; at < sheet.size(); at += 127) {
    const std::size_t run = std::min<std::size_t>(127, sheet.size() - at);
    stream.push_back(static_cast<std::uint8_t>(run));
    stream.insert(stream.end(), sheet.begin() + static_cast<long>(at),
                  sheet.begin() + static_cast<long>(at + run));
  }
  return SheetFileBytes(stream);
}

// Writes every fixture sheet into a drive folder. Each image's bytes are distinct per sheet and
// image, so screens show which image went where.
inline void WriteFixtureSheets(const TempFolder& folder, const std::string& drive) {
  int sheet_number = 0;
  for (const auto& [name, sizes] : FixtureSheetSizes()) {
    ++sheet_number;
    std::vector<std::vector<std::uint8_t>> blocks;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const int mark = sheet_number * 16 + static_cast<int>(i);
      blocks.push_back(MakeBlock(sizes[i].first, sizes[i].second, [mark](int row, int column) {
        return static_cast<std::uint8_t>(1 + (mark * 7 + row * 3 + column) % 255);
      }));
    }
    folder.Write(drive + "/" + name, EncodeSheetFile(MakeSheet(blocks)));
  }
}

}  // namespace jubilora::test
