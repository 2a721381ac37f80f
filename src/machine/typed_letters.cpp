#include "machine/typed_letters.h"

#include <cstdint>
#include <optional>

namespace jubilora {
namespace {

// The plain capital of each letter from U+00C0 and from U+0100 on; '-' where there is none
// (signs, ligatures, letters of their own such as ß, æ, þ).
constexpr std::string_view kLatin1Letters =
    "AAAAAA-CEEEEIIII-NOOOOO-OUUUUY--AAAAAA-CEEEEIIII-NOOOOO-OUUUUY-Y";
constexpr std::string_view kLatinExtendedLetters =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII--JJKK-LLLLLLLLLLNNNNNN---OOOOOO--RRRRRRSSSS"
    "SSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZ-";
constexpr char32_t kLatin1First = 0xC0;
constexpr char32_t kLatinExtendedFirst = 0x100;

std::optional<char> PlainCapital(char32_t code) {
  char letter = '-';
  if (code >= kLatin1First && code < kLatin1First + kLatin1Letters.size()) {
    letter = kLatin1Letters[code - kLatin1First];
  } else if (code >= kLatinExtendedFirst &&
             code < kLatinExtendedFirst + kLatinExtendedLetters.size()) {
    letter = kLatinExtendedLetters[code - kLatinExtendedFirst];
  }
  if (letter == '-') return std::nullopt;
  return letter;
}

// The code point starting at `at`, moving `at` past it; a broken sequence gives U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at++]);
  int follow = 0;
  char32_t code = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    follow = 3;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    follow = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    follow = 1;
    code = lead & 0x1F;
  } else if (lead >= 0x80) {
    return 0xFFFD;
  }
  for (; follow > 0; --follow) {
    if (at >= text.size() || (static_cast<std::uint8_t>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (static_cast<std::uint8_t>(text[at++]) & 0x3F);
  }
  return code;
}

}  // namespace

PcTypedText PcTypedTextOf(std::string_view utf8_text) {
  PcTypedText typed;
  for (std::size_t at = 0; at < utf8_text.size();) {
    const char32_t code = NextCodePoint(utf8_text, at);
    if (code >= ' ' && code <= '~') {
      typed.characters += static_cast<char>(code);
    } else if (const std::optional<char> letter = PlainCapital(code)) {
      typed.characters += *letter;
    } else {
      typed.dropped = true;
    }
  }
  return typed;
}

}  // namespace jubilora
