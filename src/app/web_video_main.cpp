// The greeting filmed in the page's worker: the greeting disk built in, the recipient and the
// film's size and rate from the worker (NAME AGE FRAMES_PER_SECOND WIDTH), the greeting run once
// to learn its length and once more to film it, frame by frame and sound to the worker's
// encoders.
#include <charconv>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/main_cycle.h"
#include "hosts/web/video_host.h"
#include "machine/machine.h"
#include "machine/program_end.h"
#include "show/name_file.h"
#include "ui/recipient_rule.h"

namespace jubilora {
namespace {

constexpr const char* kBuiltInDisk = "/disk";

// Why the film cannot be made; the message says it all.
struct FilmRefused {
  std::string why;
};

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

VideoHost::Film FilmOf(const std::string& rate, const std::string& width) {
  const std::optional<int> fps = WholeNumber(rate);
  const std::optional<int> w = WholeNumber(width);
  if (!fps || *fps < 1 || *fps > 60) throw FilmRefused{"the frame rate is 1 to 60 a second"};
  // The monitor's 4:3, each screen pixel a whole block of the frame's.
  if (!w || *w % 8 != 0 || *w < 320 || *w > 3840) {
    throw FilmRefused{"the width is a multiple of 8 from 320 to 3840"};
  }
  return {.width = *w, .height = *w * 3 / 4, .frames_per_second = *fps};
}

// Plays the greeting on `host`; a greeting that asks for a key or fails is no film.
void PlayGreeting(VideoHost& host) {
  Machine machine(host, {});
  machine.drives().Map('A', {.diskettes = {kBuiltInDisk}});
  Program program(machine);
  int status = kExitNormal;
  try {
    status = RunToExitStatus(machine, [&] { RunProgram(program); });
  } catch (const GreetingWaitsForKey&) {
    throw FilmRefused{"the greeting disk built in asks for a key"};
  }
  if (status != kExitNormal) throw FilmRefused{"the greeting failed"};
}

void Film(const std::string& name, const std::string& age, const VideoHost::Film& film) {
  {
    // The greeting disk built in gets its NAME.DAT as the disk maker writes it.
    VideoHost writer(std::nullopt);
    Machine machine(writer, {});
    machine.drives().Map('A', {.diskettes = {kBuiltInDisk}});
    WriteNameFile(machine.files(), {.RecipientName = name, .AgeText = age}, "A:");
  }
  // A first run without filming is quick and tells how long the greeting is.
  VideoHost measuring(std::nullopt);
  PlayGreeting(measuring);
  const Microseconds length = measuring.Length();
  TellWorkerFilmBegins(length * film.frames_per_second / kMicrosecondsPerSecond + 1, length, name);
  VideoHost filming(film);
  PlayGreeting(filming);
  TellWorkerFilmEnds(filming.Length());
}

int Run(int argc, char** argv) {
  try {
    if (argc != 5) throw FilmRefused{"the film needs NAME AGE FRAMES_PER_SECOND WIDTH"};
    GreetingDetails recipient;
    try {
      recipient = RecipientOf(argv[1], argv[2]);
    } catch (const RecipientRefused& refused) {
      const bool name = refused.field() == RecipientRefused::Field::kName;
      throw FilmRefused{std::string(name ? "the name '" : "the age '") + refused.typed() +
                        "' refused: " + refused.what()};
    }
    Film(recipient.RecipientName, recipient.AgeText, FilmOf(argv[3], argv[4]));
    return kExitNormal;
  } catch (const FilmRefused& refused) {
    TellWorkerFilmFailed(refused.why);
  } catch (const std::exception& error) {
    TellWorkerFilmFailed(error.what());
  }
  return kExitError;
}

}  // namespace
}  // namespace jubilora

int main(int argc, char** argv) {
  return jubilora::Run(argc, argv);
}
