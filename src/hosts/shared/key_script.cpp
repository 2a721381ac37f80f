/*
 * Turns the text of a key script into a list of timed actions, and stops with a KeyScriptError at
 * the first line it cannot take. LoadKeyScript reads a file within the size limit and passes its
 * bytes to ParseKeyScript, which splits them into lines, takes the command word off each and
 * appends its actions. A wait makes no action of its own: it is saved up and given to the next
 * action. The helpers pass views into the script's text, so that text must outlive the parsing.
 */
#include "hosts/shared/key_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "hosts/shared/typed_text.h"

namespace jubilora {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char may hold for bytes above 127.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// The second part starts right after one space or tab, so further blanks stay at its front;
// callers trim it or split it again. With a single word it is empty.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = Trim(text);
  const std::size_t space = text.find_first_of(" \t");
  if (space == std::string_view::npos) return {text, {}};
  return {text.substr(0, space), text.substr(space + 1)};
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Fail(int line, const std::string& what) {
  throw KeyScriptError("key script line " + std::to_string(line) + ": " + what);
}

// Takes a number with its unit directly after it: "1.5s" gives 1500000, while "2 s" fails because
// the blank is left over after the number.
Microseconds ParseDuration(std::string_view text, int line) {
  text = Trim(text);
  struct Unit {
    std::string_view suffix;
    double scale;
  };
  // "s" must come last: "250ms" ends in it too and would be cut to "250m".
  constexpr Unit kUnits[] = {{"ms", 1e3}, {"us", 1.0}, {"s", 1e6}};
  for (const Unit& unit : kUnits) {
    if (text.size() > unit.suffix.size() && text.ends_with(unit.suffix)) {
      const std::string number(text.substr(0, text.size() - unit.suffix.size()));
      std::istringstream in(number);
      double value = 0;
      // eof shows that the whole number was used up. The upper bound applies before scaling, so
      // even in seconds the result stays below 1e13 microseconds and fits 64 bits.
      if ((in >> value) && in.eof() && value >= 0 && value < 1e7) {
        return static_cast<Microseconds>(std::llround(value * unit.scale));
      }
      break;
    }
  }
  Fail(line, "bad duration '" + std::string(text) + "' (use e.g. 2s, 250ms, 36us)");
}

}  // namespace

Key KeyFromName(std::string_view name) {
  // A single byte stands for itself with its case kept, so "F" is the letter and not a function
  // key. Longer names ignore case.
  if (name.size() == 1) return keys::Character(name[0]);
  static const std::map<std::string, Key> kNames = {
      {"enter", keys::Character(keys::kEnter)},
      {"return", keys::Character(keys::kEnter)},
      {"backspace", keys::Character(keys::kBackspace)},
      {"escape", keys::Character(keys::kEscape)},
      {"esc", keys::Character(keys::kEscape)},
      {"tab", keys::Character('\t')},
      {"space", keys::Character(' ')},
      {"up", keys::Extended(keys::kScanUp)},
      {"down", keys::Extended(keys::kScanDown)},
      {"left", keys::Extended(keys::kScanLeft)},
      {"right", keys::Extended(keys::kScanRight)},
      {"home", keys::Extended(keys::kScanHome)},
      {"end", keys::Extended(keys::kScanEnd)},
      {"pgup", keys::Extended(keys::kScanPageUp)},
      {"pgdn", keys::Extended(keys::kScanPageDown)},
      {"insert", keys::Extended(keys::kScanInsert)},
      {"delete", keys::Extended(keys::kScanDelete)},
  };
  const std::string lower = Lower(name);
  if (const auto it = kNames.find(lower); it != kNames.end()) return it->second;
  if (lower.size() >= 2 && lower[0] == 'f') {
    int n = 0;
    const auto [end, error] = std::from_chars(lower.data() + 1, lower.data() + lower.size(), n);
    // The end check refuses trailing characters, as in "f1x"; "f11" is read in full but lies out
    // of range. Both give the empty key.
    if (error == std::errc() && end == lower.data() + lower.size() && n >= 1 && n <= 10) {
      return keys::Function(n);
    }
  }
  return {};
}

std::vector<ScriptAction> ParseKeyScript(std::string_view text) {
  if (text.size() > kLargestKeyScript) {
    throw KeyScriptError("a key script may be at most " + std::to_string(kLargestKeyScript / 1024) +
                         " KB long");
  }
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<ScriptAction> actions;
  Microseconds pending_wait{};
  Microseconds script_time{};
  int line_number = 0;
  std::size_t start = 0;
  // The last line ends at the text's size, which moves start one past it and ends the loop. Empty
  // text makes one pass as a blank line.
  while (start <= text.size()) {
    // Lines end in LF, CR LF or CR.
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    ++line_number;
    if (Trim(line).empty() || Trim(line).front() == '#') continue;

    auto [word, rest] = SplitWord(line);
    bool early = false;
    if (Lower(word) == "early") {
      early = true;
      std::tie(word, rest) = SplitWord(rest);
    }
    const std::string command = Lower(word);
    // Only the first action after a wait carries it: after "wait 1s", "type ab" gives the first
    // key one second and the second none. Waits in a row add up.
    const auto add = [&](ScriptAction action) {
      action.wait_before = pending_wait;
      action.line = line_number;
      action.early = early;
      pending_wait = Microseconds::zero();
      actions.push_back(std::move(action));
    };

    if (command == "type") {
      // Everything after the single space that follows the word is typed, spaces included.
      const std::size_t at = static_cast<std::size_t>(word.data() - line.data()) + word.size();
      const std::string_view typed = at < line.size() ? line.substr(at + 1) : std::string_view{};
      for (const Key& key : PcKeysForText(typed)) add({.key = key});
    } else if (command == "key") {
      std::string_view names = rest;
      if (Trim(names).empty()) Fail(line_number, "key needs a key name");
      // Each name becomes its own action, in the order written.
      while (!Trim(names).empty()) {
        auto [name, more] = SplitWord(names);
        const Key key = KeyFromName(name);
        if (!key) Fail(line_number, "unknown key '" + std::string(name) + "'");
        add({.key = key});
        names = more;
      }
    } else if (early) {
      Fail(line_number, "only type and key can be early");
    } else if (command == "wait") {
      const Microseconds wait = ParseDuration(rest, line_number);
      // Comparing with what is left of the limit keeps the sum from ever passing it; a total of
      // exactly the limit is allowed.
      if (wait > kLongestScriptTime - script_time) {
        Fail(line_number, "the waits add up to more than " +
                              std::to_string(kLongestScriptTime / kMicrosecondsPerSecond) + "s");
      }
      script_time += wait;
      pending_wait += wait;
    } else if (command == "screenshot") {
      if (Trim(rest).empty()) Fail(line_number, "screenshot needs a file name");
      // Only the ends are trimmed, so a file name may contain spaces.
      add({.kind = ScriptAction::Kind::kScreenshot, .screenshot = std::string(Trim(rest))});
    } else if (command == "swap") {
      const std::string_view drive = Trim(rest);
      // Both "b" and "B:" are taken and give drive B.
      if (drive.size() != 1 && !(drive.size() == 2 && drive[1] == ':')) {
        Fail(line_number, "swap needs a drive letter");
      }
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
      if (letter != 'A' && letter != 'B') Fail(line_number, "swap needs drive A or B");
      add({.kind = ScriptAction::Kind::kSwapDiskette, .drive = letter});
    } else {
      Fail(line_number, "unknown action '" + std::string(word) + "'");
    }
  }
  return actions;
}

std::vector<ScriptAction> LoadKeyScript(const std::filesystem::path& path) {
  std::error_code error;
  // With an error code, status does not throw. A missing file passes both checks below and is
  // reported when opening it fails.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) {
    throw KeyScriptError("key script " + path.string() + " is a folder, not a file");
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw KeyScriptError("key script " + path.string() + " is not a regular file");
  }
  // Binary mode leaves the line endings as they are; the parser handles each kind itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw KeyScriptError("cannot read key script " + path.string());
  // One byte more than a script may have is enough to refuse it.
  std::string text(kLargestKeyScript + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A script shorter than the buffer sets the eof and fail bits but not bad, so a short read is no
  // error; gcount then gives the real length.
  if (in.bad()) throw KeyScriptError("cannot read key script " + path.string());
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kLargestKeyScript) {
    throw KeyScriptError("key script " + path.string() + " is larger than " +
                         std::to_string(kLargestKeyScript / 1024) + " KB");
  }
  return ParseKeyScript(text);
}

}  // namespace jubilora
