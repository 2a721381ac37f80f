/*
 * These tests cover the path of the name and age through NAME.DAT: reading the two fields into the
 * details, splitting the age text into tens and units, and writing both back. Reading has to
 * accept damaged or foreign files, cutting the name to ten characters and the age to two. The
 * digits come from the age text in a separate call, so they are tested without a file.
 */
#include "show/name_file.h"

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

// The contents are a std::string because one case holds a zero byte, which would end a plain C
// string.
struct NameFileCase {
  const char* what;
  std::string bytes;
  std::string name;
  std::string age;
};

class NameFileReading : public ::testing::TestWithParam<NameFileCase> {};

TEST_P(NameFileReading, NeverStopsTheProgram) {
  const NameFileCase c = GetParam();
  test::TestProgram t;
  t.folder.Write("A/NAME.DAT", c.bytes);
  ReadNameFile(t.program.machine.files(), t.program.details);
  EXPECT_EQ(t.program.details.RecipientName, c.name) << c.what;
  EXPECT_EQ(t.program.details.AgeText, c.age) << c.what;
  // File number 1 must be closed again whatever the contents were, including an empty or cut-off
  // file.
  EXPECT_FALSE(t.machine.files().IsOpen(1));
}

// Unquoted fields lose leading spaces only, while quoted ones keep theirs unless the name is all
// spaces. In the junk case the quotation mark is not the first character, so it is kept as data.
// That case has no comma or line end, yet the age is "xx": the first field stops before the x's
// run out and the rest feed the second.
INSTANTIATE_TEST_SUITE_P(
    Files, NameFileReading,
    ::testing::Values(
        NameFileCase{"as the program writes it", "\"MARGARET\",\"12\"\r\n\x1A", "MARGARET", "12"},
        NameFileCase{"empty name and age", "\"\",\"\"\r\n\x1A", "", ""},
        NameFileCase{"ten spaces are the empty name", "\"          \",\"7\"\r\n\x1A", "", "7"},
        NameFileCase{"unquoted fields keep their trailing spaces", "  ANN , 9\r\n", "ANN ", "9"},
        NameFileCase{"a name longer than the banner is cut", "\"BARTHOLOMEW THE GREAT\",\"40\"",
                     "BARTHOLOME", "40"},
        NameFileCase{"an age longer than two characters", "\"TOM\",\"1234\"\r\n", "TOM", "12"},
        NameFileCase{"no second field", "\"TOM\"\r\n\x1A", "TOM", ""},
        NameFileCase{"no end mark, no line end", "\"TOM\",\"5\"", "TOM", "5"},
        NameFileCase{"an empty file", "", "", ""},
        NameFileCase{"only the end mark", "\x1A", "", ""},
        NameFileCase{"lower case and other characters are kept", "\"jo-anne\",\"8 \"", "jo-anne",
                     "8 "},
        NameFileCase{"binary junk", std::string("\x00\xFF\x01\"\x80", 5) + std::string(300, 'x'),
                     std::string("\x00\xFF\x01\"\x80xxxxx", 10), "xx"}),
    test::ByField<&NameFileCase::what>());

// The unnamed namespace keeps this type apart from the AgeCase of the lettering tests.
struct AgeCase {
  const char* age;
  int tens;
  int units;
};

class AgeDigits : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeDigits, FromTheAgeText) {
  GreetingDetails details;
  details.AgeText = GetParam().age;
  DeriveAgeDigits(details);
  EXPECT_EQ(details.AgeTens, GetParam().tens) << GetParam().age;
  EXPECT_EQ(details.AgeUnits, GetParam().units) << GetParam().age;
}

// The tens are set only when both characters are digits. A single digit counts as units wherever
// it stands, so "4x" and "x4" both give 0 and 4, and text without digits gives two zeros.
INSTANTIATE_TEST_SUITE_P(Table, AgeDigits,
                         ::testing::Values(AgeCase{"", 0, 0}, AgeCase{"7", 0, 7},
                                           AgeCase{"07", 0, 7}, AgeCase{"12", 1, 2},
                                           AgeCase{"0", 0, 0}, AgeCase{"10", 1, 0},
                                           AgeCase{"8 ", 0, 8}, AgeCase{"x", 0, 0},
                                           AgeCase{"4x", 0, 4}, AgeCase{"x4", 0, 4}),
                         [](const ::testing::TestParamInfo<AgeCase>& row) {
                           return test::CaseName("age_" + std::string(row.param.age));
                         });

TEST(NameFile, WrittenAsOneLineWithTheEndMark) {
  test::TestProgram t;
  const auto b = t.folder.Sub("B");
  // Drive B is mapped to its own folder, so the file is found there only if the drive argument is
  // followed.
  t.machine.drives().Map('B', {.diskettes = {b}});
  t.program.details.RecipientName = "ANN";
  t.program.details.AgeText = "07";
  WriteNameFile(t.program.machine.files(), t.program.details, "B:");
  EXPECT_EQ(test::ReadFileBytes(b / "NAME.DAT"), "\"ANN\",\"07\"\r\n\x1A");
}

// A quotation mark inside the name would end the quoted field early, so it comes back as a space
// and the name keeps its length.
TEST(NameFile, ReadBackWhatWasWritten) {
  test::TestProgram t;
  t.program.details.RecipientName = "A\"B";  // a quotation mark read from a stray file
  t.program.details.AgeText = "9";
  WriteNameFile(t.program.machine.files(), t.program.details, "A:");
  ReadNameFile(t.program.machine.files(), t.program.details);
  EXPECT_EQ(t.program.details.RecipientName, "A B");
  EXPECT_EQ(t.program.details.AgeText, "9");
}

}  // namespace
}  // namespace jubilora
