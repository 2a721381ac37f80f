/*
 * Checks the turning of UTF-8 text into key presses by joining the keys' characters and comparing
 * them with the expected string, which also fixes their order and number.
 */
#include "hosts/shared/typed_text.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace jubilora {
namespace {

struct TypedCase {
  const char* what;
  const char* text;  // UTF-8, as the window's text input delivers it
  const char* keys;  // the character of each key, in order
};

class TypedText : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedText, GivesOnePcKeyPerCharacter) {
  std::string keys;
  for (const Key& key : PcKeysForText(GetParam().text)) {
    // Checked before Character() is asked, and an assertion, so a key without a character ends the
    // case.
    ASSERT_TRUE(key.IsCharacter()) << GetParam().what;
    keys += key.Character();
  }
  EXPECT_EQ(keys, GetParam().keys) << GetParam().what;
}

// Accented letters give plain capitals even when small: "Zoë" becomes "ZoE". In the broken
// sequence, C3 wants a continuation byte, so it is dropped and the Z after it is kept; E2 82 lacks
// its third byte.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedText,
    ::testing::Values(
        TypedCase{"printable ASCII as typed", "Jo-Anne 7~", "Jo-Anne 7~"},
        TypedCase{"a name with a diaeresis", "Zoë", "ZoE"},
        TypedCase{"small accented letters", "é ë ñ å ç ø ÿ", "E E N A C O Y"},
        TypedCase{"capital accented letters", "ÉÈÊÑÅÇÖÜ", "EEENACOU"},
        TypedCase{"letters beyond Latin-1", "ŁódźČŐŞı", "LOdZCOSI"},
        TypedCase{"a mark typed after its letter is left out", "e\u0301a\u030A", "ea"},
        TypedCase{"letters of their own and signs", "ßæœÆþ€£×😀", ""},
        TypedCase{"letters of other scripts", "Жπ漢", ""},
        TypedCase{"control characters", "\t\x7F\r", ""},
        TypedCase{"a broken sequence is dropped, not what follows", "\xC3Z\xE2\x82", "Z"}),
    test::ByField<&TypedCase::what>());

}  // namespace
}  // namespace jubilora
