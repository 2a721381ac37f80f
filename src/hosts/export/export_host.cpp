#include "hosts/export/export_host.h"

#include <algorithm>

#include "machine/machine.h"

namespace jubilora {
namespace {

// A tone may begin to fade in this long before the time it is queued at.
constexpr Microseconds kSoundLag = 2 * SquareWaveSynth::HalfFade();

}  // namespace

ExportHost::ExportHost(VideoFile& video, int frames_per_second, Progress progress)
    : video_(video), frames_per_second_(frames_per_second), progress_(std::move(progress)) {}

void ExportHost::Attach(Machine& machine) {
  machine_ = &machine;
  HeadlessHost::Attach(machine);
}

Microseconds ExportHost::FrameTime(std::int64_t n) const {
  return origin_ + n * kMicrosecondsPerSecond / frames_per_second_;
}

void ExportHost::FilmThrough(Microseconds t) {
  if (!sound_) {
    // The film starts where the speed measurement, which takes no time, has ended.
    origin_ = machine_->clock().Skipped();
    sound_.emplace(kVideoSampleRate, SquareWaveSynth::kFullAmplitude, origin_);
  }
  const Screen& screen = machine_->screen();
  while (FrameTime(frames_) <= t) {
    if (frames_ > 0 && shown_.Matches(screen)) {
      video_.RepeatFrame();
    } else {
      screen.Render(*picture_);
      shown_.Remember(screen);
      video_.AddFrame(*picture_);
    }
    ++frames_;
    // No tone can be queued before `t` any more; one queued at `t` may fade in just before it.
    RecordSoundThrough(std::min(FrameTime(frames_), t - kSoundLag));
    if (progress_) progress_(frames_);
  }
}

void ExportHost::RecordSoundThrough(Microseconds t) {
  if (!video_.HasSound()) return;
  const std::int64_t wanted =
      std::max(t - origin_, Microseconds::zero()) * kVideoSampleRate / kMicrosecondsPerSecond;
  const std::int64_t count = wanted - sound_->Rendered();
  if (count <= 0) return;
  sound_piece_.resize(static_cast<std::size_t>(count));
  sound_->Render(Tones(), sound_piece_);
  video_.AddSound(sound_piece_);
}

void ExportHost::RunUntil(Microseconds until) {
  FilmThrough(until);
  HeadlessHost::RunUntil(until);
}

void ExportHost::Shutdown() {
  // The last picture is complete: the film ends now, with the frame due now and the sound.
  const Microseconds end = machine_->clock().Now();
  FilmThrough(end);
  RecordSoundThrough(end);
  length_ = end - origin_;
  HeadlessHost::Shutdown();
}

}  // namespace jubilora
