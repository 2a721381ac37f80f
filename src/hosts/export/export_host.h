#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "adapters/video_file.h"
#include "hosts/headless/headless_host.h"
#include "hosts/shared/shown_screen.h"
#include "machine/tone_samples.h"

namespace jubilora {

// The headless host filming the run: frames at a steady rate of the virtual clock, each the
// screen as the monitor shows it at that moment, and the sound rendered as the WAV recording
// renders it, both from the moment the speed measurement ends (it takes no time, as in the
// window). Nothing is kept: each frame and each piece of sound goes to the video as it is made.
class ExportHost : public HeadlessHost {
 public:
  // Called after each frame with the number of frames made.
  using Progress = std::function<void(std::int64_t frames)>;

  ExportHost(VideoFile& video, int frames_per_second, Progress progress = {});

  void Attach(Machine& machine) override;
  void RunUntil(Microseconds until) override;
  void Shutdown() override;

  // The time from the first frame to the end of the program, once it has ended.
  Microseconds Length() const { return length_; }

 private:
  // Virtual time of frame `n`; frame 0 is when the speed measurement ended.
  Microseconds FrameTime(std::int64_t n) const;
  // Every frame due at or before `t` shows the screen as it is now.
  void FilmThrough(Microseconds t);
  // The sound up to virtual time `t`.
  void RecordSoundThrough(Microseconds t);

  VideoFile& video_;
  int frames_per_second_;
  Progress progress_;
  Machine* machine_ = nullptr;
  Microseconds origin_{};
  Microseconds length_{};
  std::optional<ToneSamples> sound_;
  std::vector<float> sound_piece_;
  std::int64_t frames_ = 0;
  ShownScreen shown_;
  std::unique_ptr<Screen::Picture> picture_ = std::make_unique<Screen::Picture>();
};

}  // namespace jubilora
