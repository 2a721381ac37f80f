#include "hosts/web/video_host.h"

#include <emscripten.h>

#include <algorithm>

#include "adapters/video_file.h"
#include "machine/machine.h"

// The worker's side, in web/video_library.js.
extern "C" {
void jubilora_video_frame(const std::uint8_t* planes, int size, double timestamp_us, int key);
void jubilora_video_sound(const float* samples, int count);
void jubilora_video_progress(double frames);
int jubilora_video_behind();
void jubilora_video_catch_up();
void jubilora_video_begin(double total_frames, double length_us, const char* name);
void jubilora_video_end(double length_us);
void jubilora_video_failed(const char* why);
}

namespace jubilora {
namespace {

// A tone may begin to fade in this long before the time it is queued at.
constexpr Microseconds kSoundLag = 2 * SquareWaveSynth::HalfFade();

}  // namespace

VideoHost::VideoHost(std::optional<Film> film) : film_(film) {
  if (film_) planes_ = std::make_unique<FramePlanes>(film_->width, film_->height);
}

void VideoHost::RunUntil(Microseconds until) {
  if (film_) FilmThrough(until);
  machine_->clock().AdvanceTo(until);
}

void VideoHost::WaitForKey(std::optional<Microseconds> /*until*/) {
  // A greeting disk plays through without a key; only a program disk asks for one.
  throw GreetingWaitsForKey();
}

Microseconds VideoHost::FrameTime(std::int64_t n) const {
  return origin_ + n * kMicrosecondsPerSecond / film_->frames_per_second;
}

void VideoHost::FilmThrough(Microseconds t) {
  if (!started_) {
    // The film starts where the speed measurement, which takes no time, has ended.
    started_ = true;
    origin_ = machine_->clock().Skipped();
    sound_.emplace(kVideoSampleRate, SquareWaveSynth::kFullAmplitude, origin_);
  }
  const Screen& screen = machine_->screen();
  while (FrameTime(frames_) <= t) {
    if (last_sent_ < 0 || !shown_.Matches(screen)) {
      screen.Render(*picture_);
      shown_.Remember(screen);
      planes_->Fill(*picture_);
      SendFrame(frames_, last_sent_ < 0 || FrameTime(frames_) - last_key_ >= kKeyFrameInterval);
    } else if (FrameTime(frames_) - last_key_ >= kKeyFrameInterval) {
      // A picture held this long is sent again, so that a player can start from here.
      SendFrame(frames_, true);
    }
    ++frames_;
    // No tone can be queued before `t` any more; one queued at `t` may fade in just before it.
    RecordSoundThrough(std::min(FrameTime(frames_), t - kSoundLag));
    jubilora_video_progress(static_cast<double>(frames_));
    if (jubilora_video_behind() != 0) jubilora_video_catch_up();
  }
}

void VideoHost::SendFrame(std::int64_t n, bool key) {
  const auto bytes = planes_->Bytes();
  if (key) last_key_ = FrameTime(n);
  last_sent_ = n;
  jubilora_video_frame(bytes.data(), static_cast<int>(bytes.size()),
                       static_cast<double>((FrameTime(n) - origin_).count()), key ? 1 : 0);
}

void VideoHost::RecordSoundThrough(Microseconds t) {
  const std::int64_t wanted =
      std::max(t - origin_, Microseconds::zero()) * kVideoSampleRate / kMicrosecondsPerSecond;
  const std::int64_t count = wanted - sound_->Rendered();
  if (count <= 0) return;
  sound_piece_.resize(static_cast<std::size_t>(count));
  sound_->Render(tones_, sound_piece_);
  jubilora_video_sound(sound_piece_.data(), static_cast<int>(count));
}

void VideoHost::Shutdown() {
  const Microseconds end = machine_->clock().Now();
  if (!film_) {
    length_ = end - machine_->clock().Skipped();
    return;
  }
  // The last picture is complete: the film ends now, with the frame due now and the sound.
  FilmThrough(end);
  RecordSoundThrough(end);
  length_ = end - origin_;
  // A held picture is sent once more as the last frame, so that the video lasts to its end.
  if (last_sent_ < frames_ - 1) SendFrame(frames_ - 1, false);
}

void TellWorkerFilmBegins(std::int64_t total_frames, Microseconds length, const std::string& name) {
  jubilora_video_begin(static_cast<double>(total_frames), static_cast<double>(length.count()),
                       name.c_str());
}

void TellWorkerFilmEnds(Microseconds length) {
  jubilora_video_end(static_cast<double>(length.count()));
}

void TellWorkerFilmFailed(const std::string& why) {
  jubilora_video_failed(why.c_str());
}

}  // namespace jubilora
