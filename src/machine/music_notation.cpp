/*
 * Reads a music string letter by letter and works out the pitch and duration of its notes. Next
 * runs through the string: commands write to the state shared with the caller, and the first note
 * or pause met is returned with the values in force at that point. Peek looks without moving,
 * while the Take methods move the position past what they accept. An illegal element throws, and
 * the commands read before it have already changed the state.
 */
#include "machine/music_notation.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "machine/device_error.h"

namespace jubilora {
namespace {

// C, C#, D ... B of octave 6, in hertz.
constexpr std::array<int, 12> kTopOctave = {4186, 4435, 4699, 4978, 5274, 5588,
                                            5920, 6272, 6645, 7040, 7459, 7902};

// Semitones of the note letters A to G above C.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};

// A whole note at tempo 1 lasts four minutes.
constexpr std::int64_t kWholeNoteAtTempoOne = (4 * 60 * kMicrosecondsPerSecond).count();

// Numbers are read no further than this, so that no number of digits can overflow.
constexpr int kNumberCeiling = 100'000;

[[noreturn]] void Illegal() {
  throw DeviceError(kIllegalFunctionCall);
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// numerator / denominator of the note's length, with `dots` dots, times `part`.
Microseconds RoundedLength(int tempo, int length, int dots, std::int64_t part_numerator,
                           std::int64_t part_denominator) {
  // Everything is multiplied out before the one division, so rounding happens once. A 1/4 note at
  // tempo 120 gives 240,000,000 / 480 = 500,000 microseconds, and its normal sounding part of 7/8
  // gives 437,500. Even with 16 dots the numerator stays near 7.2e16, which 64 bits hold.
  std::int64_t numerator = kWholeNoteAtTempoOne * part_numerator;
  std::int64_t denominator = std::int64_t{tempo} * length * part_denominator;
  for (int i = 0; i < dots; ++i) {
    numerator *= 3;
    denominator *= 2;
  }
  return Microseconds{(numerator + denominator / 2) / denominator};
}

}  // namespace

int NoteFrequency(int octave, int semitone) {
  // Each octave down is one right shift, with half the divisor added first to round to the nearest
  // hertz: C in octave 4 is (4186 + 2) >> 2 = 1047, where a bare shift gives 1046. Octave 6 has
  // shift 0 and takes no rounding, since shifting by -1 is undefined.
  const int shift = notation::kHighestOctave - octave;
  const int rounding = shift > 0 ? 1 << (shift - 1) : 0;
  return (kTopOctave[static_cast<std::size_t>(semitone)] + rounding) >> shift;
}

Microseconds NoteLength(int tempo, int length, int dots) {
  return RoundedLength(tempo, length, dots, 1, 1);
}

Microseconds SoundingLength(int tempo, int length, int dots, Articulation articulation) {
  switch (articulation) {
    case Articulation::kNormal:
      return RoundedLength(tempo, length, dots, 7, 8);
    case Articulation::kStaccato:
      return RoundedLength(tempo, length, dots, 3, 4);
    case Articulation::kLegato:
      break;
  }
  return RoundedLength(tempo, length, dots, 1, 1);
}

char MusicStringReader::Peek() const {
  return AtEnd() ? '\0' : Upper(text_[position_]);
}

char MusicStringReader::Take() {
  const char c = Peek();
  // At the end of the string this still steps on; AtEnd compares with >=, so the reader stays at
  // its end and the caller gets '\0'.
  ++position_;
  return c;
}

bool MusicStringReader::TakeIf(char c) {
  if (AtEnd() || Peek() != c) return false;
  ++position_;
  return true;
}

std::optional<int> MusicStringReader::TakeNumber() {
  if (!IsDigit(Peek())) return std::nullopt;
  int value = 0;
  while (IsDigit(Peek())) {
    // The ceiling lies above the limits TakeNumberIn is given, so a clamped number is still
    // refused there.
    value = std::min(value * 10 + (Take() - '0'), kNumberCeiling);
  }
  return value;
}

int MusicStringReader::TakeNumberIn(int lowest, int highest) {
  const std::optional<int> number = TakeNumber();
  if (!number || *number < lowest || *number > highest) Illegal();
  return *number;
}

int MusicStringReader::TakeDots() {
  int dots = 0;
  while (TakeIf('.')) {
    if (++dots > notation::kMostDots) Illegal();
  }
  return dots;
}

void MusicStringReader::TakeMode() {
  switch (Take()) {
    case 'B':
      state_.mode = PlayMode::kBackground;
      break;
    case 'F':
      state_.mode = PlayMode::kForeground;
      break;
    case 'N':
      state_.articulation = Articulation::kNormal;
      break;
    case 'S':
      state_.articulation = Articulation::kStaccato;
      break;
    case 'L':
      state_.articulation = Articulation::kLegato;
      break;
    default:
      Illegal();
  }
}

MusicNote MusicStringReader::TakeNote(char letter) {
  int semitone = kLetterSemitone[static_cast<std::size_t>(letter - 'A')];
  if (TakeIf('#') || TakeIf('+')) {
    ++semitone;
  } else if (TakeIf('-')) {
    --semitone;
  }
  // A number after the letter holds for this note alone; the default in the state is left as it
  // is.
  int length = state_.length;
  if (IsDigit(Peek())) length = TakeNumberIn(1, notation::kShortestLength);
  const int dots = TakeDots();

  // A sharp B or a flat C belongs to the next or the previous octave.
  const int key = state_.octave * 12 + semitone;
  // B sharp in octave 3 gives key 48, which divides into octave 4, semitone 0. C flat in octave 0
  // gives -1 and B sharp in octave 6 gives 84, both outside the table's range.
  if (key < 0 || key >= (notation::kHighestOctave + 1) * 12) Illegal();
  return MusicNote{
      .frequency_hz = NoteFrequency(key / 12, key % 12),
      .length = NoteLength(state_.tempo, length, dots),
      .sounding = SoundingLength(state_.tempo, length, dots, state_.articulation),
  };
}

MusicNote MusicStringReader::TakePause() {
  // A pause has no default length, unlike a note: without a number it is illegal.
  const int length = TakeNumberIn(1, notation::kShortestLength);
  const int dots = TakeDots();
  return MusicNote{.frequency_hz = 0, .length = NoteLength(state_.tempo, length, dots)};
}

std::optional<MusicNote> MusicStringReader::Next() {
  while (!AtEnd()) {
    const char c = Take();
    switch (c) {
      case ' ':
        break;
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G':
        return TakeNote(c);
      case 'P':
        return TakePause();
      case 'T':
        state_.tempo = TakeNumberIn(notation::kLowestTempo, notation::kHighestTempo);
        break;
      case 'L':
        state_.length = TakeNumberIn(1, notation::kShortestLength);
        break;
      case 'O':
        state_.octave = TakeNumberIn(0, notation::kHighestOctave);
        break;
      case 'M':
        TakeMode();
        break;
      default:
        Illegal();
    }
  }
  return std::nullopt;
}

}  // namespace jubilora
