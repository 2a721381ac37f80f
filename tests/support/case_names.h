#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace jubilora::test {

// A table case's name as the test's name ends: letters, digits and underscores only, so that
// `ctest -R` and `--rerun-failed` can name it. Two cases whose names differ only in other
// characters would share one, which the test framework refuses: such a table names its cases.
inline std::string CaseName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  }
  return name.empty() ? "empty" : name;
}

template <typename Value>
std::string CaseText(const Value& value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// A list of arguments, as they would be typed.
inline std::string CaseText(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Names a table's cases by their value (a text, a number, a list of arguments).
struct ByValue {
  template <typename Value>
  std::string operator()(const ::testing::TestParamInfo<Value>& info) const {
    return CaseName(CaseText(info.param));
  }
};

// Names a table's cases by one of their fields, such as what the case is about.
template <auto kField>
struct ByField {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(CaseText(info.param.*kField));
  }
};

}  // namespace jubilora::test
