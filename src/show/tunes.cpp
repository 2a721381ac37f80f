/*
 * Holds the scenes' music strings and hands them to the machine. A Fill function copies a scene's
 * strings into the shared Tunes table, and PlayTune later sends one entry by number, so filling
 * must come before playing.
 */
#include "show/tunes.h"

#include <array>
#include <cstddef>

namespace jubilora {
namespace {

// Each scene's strings, entry 1 first. Entry 1 of each switches to background play; the rest
// go on from the state the string before them left.
constexpr std::array<std::string_view, 4> kBirthdayTune = {
    "T150L4MBMNO4C8C8",
    "DCFE2C8C8DCGF2C8",
    "C8O5CO4AFED2",
    "T150B-8B-8AFGF2",
};

constexpr std::array<std::string_view, 6> kSecondSceneTunes = {
    "mbt225o4l2d.o3a.o4c.o3a.l4b-o4co3b-l2al4gl2d.c.",
    "o4l2fl4el2fl4gao5l2c.l4o4bo5cl2dl4el2d",
    "o4l4gl1g.",
    "o4l2d.o3a.o4c.o3a.l4b-o4co3b-l2al4gl2d.c.",
    "o4l2fl4el2fl4gao5l4cel16cdcdcdcdo3l4d",
    "do4co3b-l2gl4al1f.",
};

// Entry 2 names no octave before its first D, which sounds in octave 3 because entry 1 ended
// there; the entries must be played in order.
constexpr std::array<std::string_view, 8> kThirdSceneTunes = {
    "mbmst255o3l4dp4o4do3baf#l2a.e.",
    "l4dp4o4do3baf#l2a.p4.",
    "l4ba#bf#gal2bl4gl2e.b",
    "l4bbo4c#dec#o3baf#e",
    "o3l4dp4o4do3baf#l2a.",
    "el4el2dl4ef#gal1b",
    "l4bo4c#l2d.d.l4dc#",
    "o3bag#al2b.o4c#.l1d",
};

template <std::size_t N>
void Fill(ShowContext& show, const std::array<std::string_view, N>& strings) {
  // Entry 0 stays unused, so eight strings fill entries 1-8, the last the table has.
  for (std::size_t i = 0; i < N; ++i) show.state.Tunes[i + 1] = strings[i];
}

}  // namespace

void FillBirthdayTune(ShowContext& show) {
  Fill(show, kBirthdayTune);
}
void FillSecondSceneTunes(ShowContext& show) {
  Fill(show, kSecondSceneTunes);
}
void FillThirdSceneTunes(ShowContext& show) {
  Fill(show, kThirdSceneTunes);
}

void PlayTune(ShowContext& show, int entry) {
  show.machine.PlayMusic(show.state.Tunes[static_cast<std::size_t>(entry)]);
}

void FinishTunes(ShowContext& show) {
  show.machine.PlayMusic(show.state.TuneFinish);
}

void PlayMenuChirp(ShowContext& show) {
  show.machine.PlayMusic(kMenuChirp);
}

}  // namespace jubilora
