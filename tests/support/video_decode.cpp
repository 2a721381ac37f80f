/*
 * Decodes video files through the FFmpeg libraries, and makes the picture such a video would show
 * for a given source picture. DecodeVideo opens the file and its decoders, feeds them packets in
 * file order and collects the frames after each packet, then drains the decoders for the frames
 * they still hold. Pictures go to the callback as they come, while sound gathers in the result as
 * one run of samples. ScaledByLibswscale stands apart from this and shares only the error check.
 */
#include "support/video_decode.h"

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace jubilora::test {
namespace {

constexpr int kSampleRate = 48'000;

// The FFmpeg calls checked here report failure as a negative number; zero and positive results,
// such as a stream index or a sample count, pass.
void Check(int result, const std::string& what) {
  if (result < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw std::runtime_error(what + ": " + text);
  }
}

// Owns the FFmpeg objects stored in it, so they are released on a normal return and also when
// Check throws midway. The free functions accept null, which is what members not yet filled hold.
struct Decoding {
  AVFormatContext* container = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  int video_index = -1;
  int sound_index = -1;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* colours = nullptr;
  SwrContext* samples = nullptr;
  std::int64_t sound_start = AV_NOPTS_VALUE;

  ~Decoding() {
    sws_freeContext(colours);
    swr_free(&samples);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    avformat_close_input(&container);
  }

  AVCodecContext* Open(int index) {
    const AVCodecParameters* parameters = container->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr) throw std::runtime_error("no decoder");
    AVCodecContext* context = avcodec_alloc_context3(codec);
    Check(avcodec_parameters_to_context(context, parameters), "codec parameters");
    // The decoder needs the stream's unit of time to make sense of packet timestamps.
    context->pkt_timebase = container->streams[index]->time_base;
    Check(avcodec_open2(context, codec, nullptr), "decoder");
    return context;
  }
};

}  // namespace

DecodedVideo DecodeVideo(const std::filesystem::path& file,
                         const std::function<void(const DecodedFrame&)>& on_frame) {
  Decoding d;
  DecodedVideo result;
  Check(avformat_open_input(&d.container, file.c_str(), nullptr, nullptr), file.string());
  Check(avformat_find_stream_info(d.container, nullptr), "stream info");
  result.container = d.container->iformat->name;
  // The container counts in units of 1/AV_TIME_BASE second, so 2,500,000 becomes 2.5 seconds; an
  // unknown duration becomes 0.
  result.duration = d.container->duration == AV_NOPTS_VALUE
                        ? 0
                        : static_cast<double>(d.container->duration) / AV_TIME_BASE;
  d.video_index = av_find_best_stream(d.container, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  Check(d.video_index, "video stream");
  d.video = d.Open(d.video_index);
  result.video_codec = avcodec_get_name(d.video->codec_id);
  d.sound_index = av_find_best_stream(d.container, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  // Sound is optional, unlike video: a negative index leaves the sound decoder null, and as packet
  // indexes start at 0 no packet matches it below.
  if (d.sound_index >= 0) {
    d.sound = d.Open(d.sound_index);
    result.sound_codec = avcodec_get_name(d.sound->codec_id);
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    Check(
        swr_alloc_set_opts2(&d.samples, &mono, AV_SAMPLE_FMT_FLT, kSampleRate, &d.sound->ch_layout,
                            d.sound->sample_fmt, d.sound->sample_rate, 0, nullptr),
        "sound conversion");
    Check(swr_init(d.samples), "sound conversion");
  }

  // Reused for the next picture, so a callback that wants to keep the pixels has to copy them.
  DecodedFrame picture;
  // Takes out the frames a decoder has ready. One packet may yield none, one or several, so it
  // loops until the decoder asks for more input (EAGAIN) or has been drained (EOF).
  const auto take = [&](AVCodecContext* context, int index) {
    const AVRational base = d.container->streams[index]->time_base;
    for (;;) {
      const int got = avcodec_receive_frame(context, d.frame);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      Check(got, "decode");
      const std::int64_t pts = d.frame->best_effort_timestamp;
      const double time = pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts) * av_q2d(base);
      if (context == d.video) {
        ++result.frames;
        // Without a callback the frames are counted and the conversion of their pixels is skipped.
        if (!on_frame) continue;
        picture.time = time;
        picture.width = d.frame->width;
        picture.height = d.frame->height;
        picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
        // The context is reused while size and pixel format stay the same and remade when they
        // change. Source and target have equal sizes, so only the format is converted.
        d.colours = sws_getCachedContext(d.colours, d.frame->width, d.frame->height,
                                         static_cast<AVPixelFormat>(d.frame->format),
                                         d.frame->width, d.frame->height, AV_PIX_FMT_0RGB32,
                                         SWS_POINT, nullptr, nullptr, nullptr);
        std::uint8_t* planes[1] = {reinterpret_cast<std::uint8_t*>(picture.pixels.data())};
        const int strides[1] = {picture.width * 4};
        sws_scale(d.colours, d.frame->data, d.frame->linesize, 0, d.frame->height, planes, strides);
        // The top byte of a 0RGB32 pixel carries no colour; clearing it makes 0xFF123456 the
        // promised 0x123456.
        for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
        on_frame(picture);
      } else {
        if (d.sound_start == AV_NOPTS_VALUE) {
          // Sound that starts late is silent before it.
          const auto silent = static_cast<std::size_t>(std::max(0.0, time) * kSampleRate);
          result.sound.assign(silent, 0.0F);
          d.sound_start = pts;
        }
        const std::size_t at = result.sound.size();
        // The converter may give out more samples than went in, as it can hold some back from
        // earlier calls. The buffer therefore gets 256 spare places, and is cut to the number
        // really made afterwards.
        result.sound.resize(at + static_cast<std::size_t>(d.frame->nb_samples) + 256);
        std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(&result.sound[at])};
        const int made = swr_convert(d.samples, out, d.frame->nb_samples + 256,
                                     const_cast<const std::uint8_t**>(d.frame->extended_data),
                                     d.frame->nb_samples);
        Check(made, "sound conversion");
        result.sound.resize(at + static_cast<std::size_t>(made));
      }
    }
  };

  while (av_read_frame(d.container, d.packet) >= 0) {
    AVCodecContext* context = d.packet->stream_index == d.video_index   ? d.video
                              : d.packet->stream_index == d.sound_index ? d.sound
                                                                        : nullptr;
    if (context != nullptr) {
      const int index = d.packet->stream_index;
      if (context == d.video && (d.packet->flags & AV_PKT_FLAG_KEY) != 0) {
        // Timestamps are in the stream's own unit: 180,000 with a time base of 1/90,000 is 2
        // seconds.
        result.key_frame_times.push_back(static_cast<double>(d.packet->pts) *
                                         av_q2d(d.container->streams[index]->time_base));
      }
      Check(avcodec_send_packet(context, d.packet), "decode");
      take(context, index);
    }
    // The packet is filled anew by each read, so its data has to be let go first.
    av_packet_unref(d.packet);
  }
  // A null packet marks the end of the input. Decoders may hold frames back to put them in display
  // order, and without this the last ones would be missing from the count.
  avcodec_send_packet(d.video, nullptr);
  take(d.video, d.video_index);
  if (d.sound != nullptr) {
    avcodec_send_packet(d.sound, nullptr);
    take(d.sound, d.sound_index);
  }
  return result;
}

std::vector<std::uint32_t> ScaledByLibswscale(const std::vector<std::uint32_t>& picture, int width,
                                              int height, int out_width, int out_height) {
  // Each frame pixel the colour of its nearest picture pixel, then made 4:2:0 by libswscale's
  // own filter, as ffmpeg's scale and format filters make a video of it.
  std::vector<std::uint32_t> nearest(static_cast<std::size_t>(out_width) * out_height);
  for (int y = 0; y < out_height; ++y) {
    for (int x = 0; x < out_width; ++x) {
      // Whole-number division picks the source pixel: from height 200 to 400, output rows 0 and 1
      // both take row 0, and row 399 takes row 199.
      nearest[static_cast<std::size_t>(y) * out_width + x] =
          picture[static_cast<std::size_t>(y * height / out_height) * width +
                  x * width / out_width];
    }
  }
  AVFrame* frame = av_frame_alloc();
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = out_width;
  frame->height = out_height;
  // The buffer is sized from the format, width and height set above. Its rows may be padded, so
  // the conversions use the frame's linesize and not the width.
  Check(av_frame_get_buffer(frame, 0), "frame");
  // Both sizes are equal, so the filter's work is in bringing the colour planes down to half the
  // width and height.
  SwsContext* to_frame =
      sws_getContext(out_width, out_height, AV_PIX_FMT_0RGB32, out_width, out_height,
                     AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
  const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(nearest.data())};
  const int in_strides[1] = {out_width * 4};
  sws_scale(to_frame, in, in_strides, 0, out_height, frame->data, frame->linesize);
  std::vector<std::uint32_t> shown(static_cast<std::size_t>(out_width) * out_height);
  SwsContext* to_rgb =
      sws_getContext(out_width, out_height, AV_PIX_FMT_YUV420P, out_width, out_height,
                     AV_PIX_FMT_0RGB32, SWS_POINT, nullptr, nullptr, nullptr);
  std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(shown.data())};
  const int out_strides[1] = {out_width * 4};
  sws_scale(to_rgb, frame->data, frame->linesize, 0, out_height, out, out_strides);
  sws_freeContext(to_frame);
  sws_freeContext(to_rgb);
  av_frame_free(&frame);
  // Clears the unused top byte, so that the result can be compared directly with the pixels
  // DecodeVideo hands out.
  for (std::uint32_t& pixel : shown) pixel &= 0xFFFFFF;
  return shown;
}

}  // namespace jubilora::test
