/*
 * Runs scripted key presses through the text field input and checks the text it returns, the
 * screen cells it leaves and the beeps it sounds. Each table row sets up a fresh program, places
 * the cursor and fills in the field's length and class before the call, because the input takes
 * its settings from the same `fields` object that receives the result. A separate test covers the
 * flushing of waiting keys on its own.
 */
#include "ui/field_input.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/case_names.h"
#include "support/screen_text.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

struct FieldCase {
  const char* what;
  const char* script;
  int max_length;
  FieldClass field_class;
  int column;
  const char* text;
  int beeps;
  // Trailing spaces count: they check that the cells after the text are blank, with no refused
  // character or cursor left there.
  const char* cells;  // what the field's cells show afterwards, from its first column
};

class FieldInputTable : public ::testing::TestWithParam<FieldCase> {};

// Only tones of exactly 800 Hz count, so a beep at another pitch would be missed here.
int Beeps(const test::TestProgram& t) {
  const auto& tones = t.host.Tones();
  return static_cast<int>(std::count_if(tones.begin(), tones.end(),
                                        [](const Tone& tone) { return tone.frequency_hz == 800; }));
}

TEST_P(FieldInputTable, KeysGiveTextCellsAndBeeps) {
  const FieldCase c = GetParam();
  test::TestProgram t(c.script);
  Screen& screen = t.machine.screen();
  screen.SetScreenMode(Screen::kGraphicsMode, 1);
  screen.SetCursor(7, c.column);
  t.program.fields.FieldMaxLength = static_cast<std::int16_t>(c.max_length);
  t.program.fields.FieldClass = c.field_class;

  FieldInput(t.program.fields);

  EXPECT_EQ(t.program.fields.FieldText, c.text) << c.what;
  EXPECT_EQ(Beeps(t), c.beeps) << c.what;
  const std::string cells = c.cells;
  // The length of `cells` sets how many cells are read, so a row checks nothing to the right of
  // its own string.
  EXPECT_EQ(test::ReadTextCells(screen, 7, c.column, static_cast<int>(cells.size())), cells)
      << c.what;
  // Catches a field that ends too early and leaves part of its script unused.
  EXPECT_TRUE(t.host.ScriptDone()) << c.what;
}

// Where a refused key beeps depends on the field being full. With "1a2b" and a length of 2, `a` is
// refused silently after one digit, `2` fills the field and `b` gives the single beep. The start
// column can also cap the length: from column 30 only nine of the ten allowed letters fit, so `j`
// beeps.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldInputTable,
    ::testing::Values(
        FieldCase{"small letters become capitals", "type john\nkey Enter\n", 10,
                  FieldClass::kCapitals, 9, "JOHN", 0, "JOHN  "},
        FieldCase{"digits and spaces are refused silently", "type j1 o\nkey Enter\n", 10,
                  FieldClass::kCapitals, 9, "JO", 0, "JO "},
        FieldCase{"a full field beeps", "type 123\nkey Enter\n", 2, FieldClass::kDigits, 9, "12", 1,
                  "12 "},
        FieldCase{"a letter is silent until the field is full, then it beeps",
                  "type 1a2b\nkey Enter\n", 2, FieldClass::kDigits, 9, "12", 1, "12 "},
        FieldCase{"escape and extended keys are refused, space and ~ taken",
                  "key Escape F1 Up\ntype ~ x\nkey Enter\n", 35, FieldClass::kPrintable, 1, "~ X",
                  0, "~ X "},
        FieldCase{"letters with accents are typed as their plain capitals", "type Zoë\nkey Enter\n",
                  10, FieldClass::kCapitals, 9, "ZOE", 0, "ZOE "},
        FieldCase{"signs without a plain letter are refused", "type ß€æ é\nkey Enter\n", 35,
                  FieldClass::kPrintable, 1, " E", 0, " E "},
        FieldCase{"a one-character field ends without Enter", "type y\n", 1, FieldClass::kCapitals,
                  20, "Y", 0, "Y"},
        FieldCase{"Enter on the empty field", "key Enter\n", 10, FieldClass::kCapitals, 9, "", 0,
                  "  "},
        FieldCase{"backspace takes the last character back",
                  "type ab\nkey Backspace\ntype c\nkey Enter\n", 10, FieldClass::kCapitals, 9, "AC",
                  0, "AC  "},
        FieldCase{"backspace on the empty field does nothing", "key Backspace\ntype q\nkey Enter\n",
                  10, FieldClass::kCapitals, 9, "Q", 0, "Q "},
        FieldCase{"nine characters from column 30", "type abcdefghij\nkey Enter\n", 10,
                  FieldClass::kCapitals, 30, "ABCDEFGHI", 1, "ABCDEFGHI"},
        FieldCase{"keys typed early are flushed", "early type zz\ntype k\nkey Enter\n", 10,
                  FieldClass::kCapitals, 9, "K", 0, "K "},
        FieldCase{"the cursor blinks while nothing is typed", "wait 3s\ntype m\nkey Enter\n", 10,
                  FieldClass::kCapitals, 9, "M", 0, "M "}),
    test::ByField<&FieldCase::what>());

TEST(KeyFlush, DiscardsEveryWaitingKey) {
  test::TestProgram t("early type abc\ntype d\n");
  KeyFlush(t.program.machine);
  // Polling comes before waiting: it shows that nothing of "abc" is left, and the wait then shows
  // that a key typed after the flush still arrives.
  EXPECT_EQ(t.machine.PollKey(), Key{});
  EXPECT_EQ(t.machine.WaitKey(), keys::Character('d'));
}

}  // namespace
}  // namespace jubilora
