#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "machine/screen.h"
#include "machine/time_types.h"

namespace jubilora {

// What an exported greeting is: H.264 with AAC sound in MP4, VP9 with Opus sound in WebM, or
// an animated GIF without sound.
enum class VideoKind { kMp4, kWebm, kGif };

struct VideoFormat {
  VideoKind kind = VideoKind::kMp4;
  int width = 1280;
  int height = 960;
  int frames_per_second = 30;
  // No sound track at all: what messengers show as an animated picture.
  bool mute = false;
  // The sound's level, 0 to 100.
  int volume_percent = 100;
};

// The sound's sample rate: that of the WAV recording, so both hold the same samples.
constexpr int kVideoSampleRate = 48'000;

class VideoFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Encodes the screen's pictures and the sound into a file as they are made, so memory stays
// the same however long the video is. Frames come at the format's steady rate; each picture is
// scaled by whole pixels to the format's size. A picture that stays the same is held, not
// encoded again: the file has frames only where the picture changes, each on the steady rate's
// time, and players show the same picture at every moment; a held picture is encoded again as a
// key frame where one is due, so a player can start anywhere. An MP4 file has its index at the
// start, so that a player can begin before the whole file has come. Raises VideoFileError when
// an encoder is missing or the file cannot be written.
class VideoFile {
 public:
  // `fd`: an empty file open for reading and writing; it stays the caller's to close.
  VideoFile(int fd, const VideoFormat& format);
  ~VideoFile();
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  bool HasSound() const;
  // The next frame shows `picture`.
  void AddFrame(const Screen::Picture& picture);
  // The next frame shows the same picture as the last one.
  void RepeatFrame();
  // The next samples of the mono sound at kVideoSampleRate, full scale at 1.
  void AddSound(std::span<const float> samples);
  // Ends the streams and completes the file; the last frame shows until `length`, the time
  // from the first frame to the end of the video.
  void Finish(Microseconds length);

 private:
  struct Streams;
  std::unique_ptr<Streams> streams_;
};

}  // namespace jubilora
