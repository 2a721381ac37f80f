#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace jubilora::test {

// A picture decoded from a video, as 0xRRGGBB pixels row by row.
struct DecodedFrame {
  double time = 0;  // seconds from the start
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// What libavformat reads of a video file and libavcodec decodes from it.
struct DecodedVideo {
  std::string container;                // the demuxer's names, such as "mov,mp4,m4a,3gp,3g2,mj2"
  std::string video_codec;              // "h264", "vp9", "gif"
  std::string sound_codec;              // empty without sound
  double duration = 0;                  // the file's duration, in seconds
  std::int64_t frames = 0;              // frames decoded
  std::vector<double> key_frame_times;  // seconds, of the video packets marked as key frames
  std::vector<float> sound;             // mono samples at 48 kHz, from the start of the video
};

// Decodes the whole file; `on_frame` sees each picture as it is decoded. Raises
// std::runtime_error when the file cannot be read.
DecodedVideo DecodeVideo(const std::filesystem::path& file,
                         const std::function<void(const DecodedFrame&)>& on_frame = {});

// A 0xRRGGBB picture scaled to out_width x out_height by nearest pixels and made 4:2:0 by
// libswscale's own filter, as ffmpeg would make a video frame of it, and back to 0xRRGGBB as a
// player would show it.
std::vector<std::uint32_t> ScaledByLibswscale(const std::vector<std::uint32_t>& picture, int width,
                                              int height, int out_width, int out_height);

}  // namespace jubilora::test
