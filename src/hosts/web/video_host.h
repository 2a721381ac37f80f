#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "adapters/posix_folder_store.h"
#include "hosts/shared/frame_planes.h"
#include "hosts/shared/shown_screen.h"
#include "machine/host.h"
#include "machine/tone_samples.h"

namespace jubilora {

// The greeting asked for a key: what runs is not a greeting disk.
class GreetingWaitsForKey : public std::runtime_error {
 public:
  GreetingWaitsForKey() : std::runtime_error("the greeting waits for a key") {}
};

// The greeting filmed in the page's worker, as the native export films it: no window, time as
// fast as it goes, frames at a steady rate of the virtual clock from the moment the speed
// measurement ends, and the sound rendered as the WAV recording renders it. A frame goes to the
// worker's encoder only where the picture changes, and again as a key frame where a picture held
// for kKeyFrameInterval needs one; the worker is handed back its thread while its encoders catch
// up. Without `film` it only runs the greeting, to learn how long it is.
class VideoHost : public Host {
 public:
  struct Film {
    int width = 1280;
    int height = 960;
    int frames_per_second = 30;
  };

  static constexpr Microseconds kKeyFrameInterval{10'000'000};

  explicit VideoHost(std::optional<Film> film);

  void Attach(Machine& machine) override { machine_ = &machine; }
  void RunUntil(Microseconds until) override;
  void PollInput() override {}
  void WaitForKey(std::optional<Microseconds> until) override;
  FolderStore& Folders() override { return folders_; }
  void QueueTone(const Tone& tone) override { tones_.push_back(tone); }
  void Shutdown() override;

  // The time from the first frame to the end of the program, once it has ended.
  Microseconds Length() const { return length_; }

 private:
  Microseconds FrameTime(std::int64_t n) const;
  void FilmThrough(Microseconds t);
  void SendFrame(std::int64_t n, bool key);
  void RecordSoundThrough(Microseconds t);

  std::optional<Film> film_;
  Machine* machine_ = nullptr;
  PosixFolderStore folders_;
  std::vector<Tone> tones_;
  bool started_ = false;
  Microseconds origin_{};
  Microseconds length_{};
  std::int64_t frames_ = 0;
  std::int64_t last_sent_ = -1;
  Microseconds last_key_{};
  ShownScreen shown_;
  std::unique_ptr<Screen::Picture> picture_ = std::make_unique<Screen::Picture>();
  std::unique_ptr<FramePlanes> planes_;
  std::optional<ToneSamples> sound_;
  std::vector<float> sound_piece_;
};

// The worker learns that the film begins, with its number of frames (held ones too), its length
// and the recipient's name as the greeting has it; that it is complete; or why none can be made.
void TellWorkerFilmBegins(std::int64_t total_frames, Microseconds length, const std::string& name);
void TellWorkerFilmEnds(Microseconds length);
void TellWorkerFilmFailed(const std::string& why);

}  // namespace jubilora
