#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "machine/time_types.h"

namespace jubilora {

enum class PlayMode { kForeground, kBackground };
enum class Articulation { kNormal, kStaccato, kLegato };

// The music state of the whole run. Each string goes on from the state the one before it left;
// this is the state the machine starts with.
struct MusicState {
  PlayMode mode = PlayMode::kForeground;
  int tempo = 120;  // quarter notes per minute
  int length = 4;   // default length of a note: a 1/length note
  int octave = 4;
  Articulation articulation = Articulation::kNormal;

  bool operator==(const MusicState&) const = default;
};

// Limits of the notation; a number outside them makes the string illegal.
namespace notation {
constexpr int kLowestTempo = 32;
constexpr int kHighestTempo = 255;
constexpr int kShortestLength = 64;  // a 1/64 note
constexpr int kHighestOctave = 6;
// Dots after one note or pause: each multiplies its length by 3/2.
constexpr int kMostDots = 16;
}  // namespace notation

// One note or pause of a music string.
struct MusicNote {
  int frequency_hz = 0;     // 0 for a pause
  Microseconds length{};    // how long it takes in the queue
  Microseconds sounding{};  // how much of that the speaker sounds, from its start
};

// The frequency of `semitone` (C = 0 ... B = 11) in `octave` 0-6, in whole hertz. Octave 6 is
// the one the table gives; each octave below halves it.
int NoteFrequency(int octave, int semitone);

// How long a 1/`length` note with `dots` dots lasts at `tempo`, and how much of that it sounds
// with `articulation`, to the nearest microsecond.
Microseconds NoteLength(int tempo, int length, int dots);
Microseconds SoundingLength(int tempo, int length, int dots, Articulation articulation);

// Reads a music string one element at a time, in either case; commands change the state as
// they are read. Anything the notation does not allow raises the machine's error "Illegal
// function call" at the element where it stands.
class MusicStringReader {
 public:
  MusicStringReader(std::string_view text, MusicState& state) : text_(text), state_(state) {}

  // The next note or pause, or nothing when the string is done.
  std::optional<MusicNote> Next();

 private:
  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek() const;
  char Take();
  bool TakeIf(char c);
  std::optional<int> TakeNumber();
  int TakeNumberIn(int lowest, int highest);
  int TakeDots();
  void TakeMode();
  MusicNote TakeNote(char letter);
  MusicNote TakePause();

  std::string_view text_;
  MusicState& state_;
  std::size_t position_ = 0;
};

}  // namespace jubilora
