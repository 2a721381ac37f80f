#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace jubilora {

// A key as the program reads it: a character code, or, for a key without one, the scan code
// the PC gives after a code 0. A default Key is no key.
class Key {
 public:
  constexpr Key() = default;
  static constexpr Key OfCharacter(char c) {
    return Key(Kind::kCharacter, static_cast<std::uint8_t>(c));
  }
  static constexpr Key OfScanCode(std::uint8_t scan_code) {
    return Key(Kind::kExtended, scan_code);
  }

  constexpr bool IsNone() const { return kind_ == Kind::kNone; }
  constexpr explicit operator bool() const { return !IsNone(); }
  constexpr bool IsCharacter() const { return kind_ == Kind::kCharacter; }
  // The first code the program reads of the key: its character, or 0 for a key with only a
  // scan code (and for no key).
  constexpr char Character() const {
    return kind_ == Kind::kCharacter ? static_cast<char>(code_) : '\0';
  }

  constexpr bool operator==(const Key&) const = default;

 private:
  enum class Kind : std::uint8_t { kNone, kCharacter, kExtended };
  constexpr Key(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}

  Kind kind_ = Kind::kNone;
  std::uint8_t code_ = 0;
};

namespace keys {
constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;

// Scan codes of keys without a character code.
constexpr std::uint8_t kScanF1 = 0x3B;
constexpr std::uint8_t kScanUp = 0x48;
constexpr std::uint8_t kScanLeft = 0x4B;
constexpr std::uint8_t kScanRight = 0x4D;
constexpr std::uint8_t kScanDown = 0x50;
constexpr std::uint8_t kScanHome = 0x47;
constexpr std::uint8_t kScanEnd = 0x4F;
constexpr std::uint8_t kScanPageUp = 0x49;
constexpr std::uint8_t kScanPageDown = 0x51;
constexpr std::uint8_t kScanInsert = 0x52;
constexpr std::uint8_t kScanDelete = 0x53;

constexpr Key Character(char c) {
  return Key::OfCharacter(c);
}
constexpr Key Extended(std::uint8_t scan_code) {
  return Key::OfScanCode(scan_code);
}
// F1-F10 have consecutive scan codes.
constexpr Key Function(int n) {
  return Extended(static_cast<std::uint8_t>(kScanF1 + n - 1));
}
}  // namespace keys

// The keyboard buffer: keys wait here until the program reads them. Like the PC's, it holds
// 15 keys; a key pressed while it is full is dropped.
class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False (and the key is dropped) when the buffer is full.
  bool Push(Key key);
  Key Pop();
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace jubilora
