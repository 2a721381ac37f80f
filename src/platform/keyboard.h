#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace jubilora {

// A key as the program reads it: one character, or two characters (code 0, then the scan code)
// for a key without a character code. Empty means no key.
using Key = std::string;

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

inline Key Character(char c) {
  return Key(1, c);
}
inline Key Extended(std::uint8_t scan_code) {
  return Key{'\0', static_cast<char>(scan_code)};
}
// F1-F10 have consecutive scan codes.
inline Key Function(int n) {
  return Extended(static_cast<std::uint8_t>(kScanF1 + n - 1));
}
}  // namespace keys

// The keyboard buffer: keys wait here until the program reads them. Like the PC's, it holds
// 15 keys; a key pressed while it is full is dropped.
class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False (and the key is dropped) when the buffer is full.
  bool Push(const Key& key);
  Key Pop();
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace jubilora
