#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"
#include "machine/time_types.h"

namespace jubilora {

// One step of a key script. Steps run in order; each waits `wait_before` of virtual time after
// the step before it ran. A key is delivered when the program next waits for a key; a key typed
// "early" goes into the keyboard buffer at once, where a flush discards it. Screenshots and
// diskette swaps happen as soon as their time has come.
struct ScriptAction {
  enum class Kind { kKey, kScreenshot, kSwapDiskette };
  Kind kind = Kind::kKey;
  Microseconds wait_before{};
  Key key;
  bool early = false;
  std::filesystem::path screenshot;
  char drive = 'A';
  int line = 0;
};

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most virtual time all the waits of a script may add up to (about 115 days), so that the
// clock and the sound's length stay far from overflowing.
constexpr Microseconds kLongestScriptTime = 10'000'000 * kMicrosecondsPerSecond;

// The largest key script taken: far more than any run types, and small enough that its actions
// fit in little memory.
constexpr std::size_t kLargestKeyScript = 1 << 20;

// Parses a key script (at most kLargestKeyScript bytes), one action per line (ending in LF, CR LF
// or CR; a UTF-8 byte order mark before the first is skipped):
//   type TEXT            each character of TEXT as a key, as the window takes typed text
//   key NAME ...         named keys: Enter, Backspace, Escape, Tab, Space, F1-F10, Up, Down,
//                        Left, Right, Home, End, PgUp, PgDn, Insert, Delete, or one character
//   early type TEXT      keys already in the buffer, typed before the program asked
//   early key NAME ...
//   wait DURATION        e.g. 2s, 1.5s, 250ms, 36us
//   screenshot FILE.png  the screen as the monitor shows it
//   swap DRIVE           the next diskette of a drive with several folders
// Blank lines and lines starting with # are ignored.
std::vector<ScriptAction> ParseKeyScript(std::string_view text);
std::vector<ScriptAction> LoadKeyScript(const std::filesystem::path& path);

// The key a script's key name stands for; empty for an unknown name.
Key KeyFromName(std::string_view name);

}  // namespace jubilora
