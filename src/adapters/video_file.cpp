#include "adapters/video_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <span>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "adapters/write_all.h"

namespace jubilora {
namespace {

constexpr int kIoBufferBytes = 1 << 16;
constexpr std::int64_t kSoundBitRate = 64'000;
// The lossy sound codecs ring at the square wave's edges, and the wave's own peaks after a long
// note reach full scale; this much lower, the decoded sound never clips.
constexpr float kSoundHeadroom = 0.7F;
// A key frame at least this often, in the video's own time (held pictures counted), lets a
// player start or seek anywhere without decoding far.
constexpr int kKeyFrameSeconds = 10;
// The GIF format counts time in hundredths of a second; the others in a thousandth of a frame.
constexpr int kGifTicksPerSecond = 100;
constexpr int kTicksPerFrame = 1000;

std::string Describe(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

void Check(int result, const std::string& what) {
  if (result < 0) throw VideoFileError(what + ": " + Describe(result));
}

struct Codecs {
  const char* container;
  const char* video;
  const char* video_name;
  const char* sound;  // none for a picture without sound
  const char* sound_name;
};

Codecs CodecsOf(VideoKind kind) {
  switch (kind) {
    case VideoKind::kMp4:
      return {"mp4", "libx264", "H.264", "aac", "AAC"};
    case VideoKind::kWebm:
      return {"webm", "libvpx-vp9", "VP9", "libopus", "Opus"};
    case VideoKind::kGif:
      break;
  }
  return {"gif", "gif", "GIF", nullptr, nullptr};
}

const AVCodec* FindEncoder(const char* name, const char* what) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (codec == nullptr) {
    throw VideoFileError(std::string("this computer's libavcodec has no ") + what + " encoder (" +
                         name + ")");
  }
  return codec;
}

// The file descriptor behind the container's output.
int WriteToFd(void* opaque, std::uint8_t* data, int size) {
  const WriteAllResult put = WriteAll(
      *static_cast<int*>(opaque), std::as_bytes(std::span(data, static_cast<std::size_t>(size))));
  return put.error == 0 ? size : AVERROR(put.error);
}

int ReadFromFd(void* opaque, std::uint8_t* data, int size) {
  const ssize_t got = read(*static_cast<int*>(opaque), data, static_cast<std::size_t>(size));
  if (got < 0) return AVERROR(errno);
  return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

// A second reader of the same file with a place of its own: moving the index to the front reads
// the file while it writes it further on.
struct FileReader {
  int fd;
  std::int64_t at = 0;
};

int ReadAt(void* opaque, std::uint8_t* data, int size) {
  auto* reader = static_cast<FileReader*>(opaque);
  const ssize_t got = pread(reader->fd, data, static_cast<std::size_t>(size), reader->at);
  if (got < 0) return AVERROR(errno);
  if (got == 0) return AVERROR_EOF;
  reader->at += got;
  return static_cast<int>(got);
}

std::int64_t SeekReader(void* opaque, std::int64_t offset, int whence) {
  auto* reader = static_cast<FileReader*>(opaque);
  if (whence == AVSEEK_SIZE) {
    const off_t size = lseek(reader->fd, 0, SEEK_END);
    return size < 0 ? AVERROR(errno) : size;
  }
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      reader->at = offset;
      break;
    case SEEK_CUR:
      reader->at += offset;
      break;
    default:
      return AVERROR(EINVAL);
  }
  return reader->at;
}

// The container opens no file by name: its only other file is the reader of its own output.
int OpenReader(AVFormatContext* container, AVIOContext** pb, const char* /*url*/, int flags,
               AVDictionary** /*options*/) {
  if ((flags & AVIO_FLAG_WRITE) != 0) return AVERROR(EPERM);
  const int fd = *static_cast<int*>(container->opaque);
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
  if (buffer == nullptr) return AVERROR(ENOMEM);
  auto* reader = new FileReader{fd};
  *pb = avio_alloc_context(buffer, kIoBufferBytes, 0, reader, ReadAt, nullptr, SeekReader);
  if (*pb == nullptr) {
    delete reader;
    av_free(buffer);
    return AVERROR(ENOMEM);
  }
  return 0;
}

int CloseReader(AVFormatContext* /*container*/, AVIOContext* pb) {
  if (pb == nullptr) return 0;
  delete static_cast<FileReader*>(pb->opaque);
  av_freep(&pb->buffer);
  avio_context_free(&pb);
  return 0;
}

std::int64_t SeekFd(void* opaque, std::int64_t offset, int whence) {
  const int fd = *static_cast<int*>(opaque);
  if (whence == AVSEEK_SIZE) {
    const off_t here = lseek(fd, 0, SEEK_CUR);
    const off_t size = lseek(fd, 0, SEEK_END);
    lseek(fd, here, SEEK_SET);
    return size;
  }
  const off_t at = lseek(fd, offset, whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : at;
}

}  // namespace

struct VideoFile::Streams {
  int fd = -1;
  VideoFormat format;
  AVFormatContext* container = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* video = nullptr;
  AVStream* video_stream = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* sound_stream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound_frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* colours = nullptr;
  SwrContext* samples = nullptr;
  AVAudioFifo* waiting_sound = nullptr;
  bool header_written = false;
  bool trailer_written = false;
  std::int64_t frames = 0;
  // The last frame is held (not encoded again) while the picture stays the same.
  bool last_frame_held = false;
  std::int64_t last_sent_pts = -1;
  std::int64_t last_key_pts = -1;  // none yet
  std::int64_t end_pts = -1;       // known once the video is finished
  std::int64_t sound_samples = 0;
  std::vector<float> scaled_sound;  // the samples at the sound's level
  // The screen's pixel each column and row of the frame shows.
  std::vector<int> source_column;
  std::vector<int> source_row;
  // The screen converted to the frame's colours, one value a pixel: full-resolution Y, U and
  // V planes for video, palette indices for a GIF.
  AVFrame* screen_colours = nullptr;
  // Palette index of each colour the GIF has shown.
  std::map<std::uint32_t, std::uint8_t> gif_colours;

  ~Streams() {
    // A muxer frees what it holds (the GIF muxer its last picture) only in the trailer; a video
    // given up part way gets one too, into the file that is thrown away.
    if (header_written && !trailer_written) av_write_trailer(container);
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    av_frame_free(&picture);
    av_frame_free(&screen_colours);
    av_frame_free(&sound_frame);
    av_packet_free(&packet);
    sws_freeContext(colours);
    swr_free(&samples);
    if (waiting_sound != nullptr) av_audio_fifo_free(waiting_sound);
    avformat_free_context(container);
    if (io != nullptr) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  void OpenVideo(const Codecs& codecs) {
    const AVCodec* codec = FindEncoder(codecs.video, codecs.video_name);
    video = avcodec_alloc_context3(codec);
    video->width = format.width;
    video->height = format.height;
    video->time_base = {1, TicksPerSecond()};
    video->framerate = {format.frames_per_second, 1};
    video->pix_fmt = format.kind == VideoKind::kGif ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
    if (format.kind != VideoKind::kGif) {
      video->gop_size = format.frames_per_second * kKeyFrameSeconds;
      // The colours are converted with the BT.601 matrix; the file says so.
      video->colorspace = AVCOL_SPC_SMPTE170M;
      video->color_primaries = AVCOL_PRI_SMPTE170M;
      video->color_trc = AVCOL_TRC_SMPTE170M;
      video->color_range = AVCOL_RANGE_MPEG;
    }
    if (format.kind == VideoKind::kMp4) {
      // Flat colours and still pictures compress well even with the quickest settings.
      av_opt_set(video->priv_data, "preset", "ultrafast", 0);
      av_opt_set(video->priv_data, "tune", "animation", 0);
      // A key frame asked for is one a player can start from.
      av_opt_set(video->priv_data, "forced-idr", "1", 0);
    } else if (format.kind == VideoKind::kWebm) {
      video->bit_rate = 0;
      av_opt_set(video->priv_data, "crf", "32", 0);
      av_opt_set(video->priv_data, "deadline", "realtime", 0);
      av_opt_set(video->priv_data, "cpu-used", "8", 0);
      av_opt_set(video->priv_data, "row-mt", "1", 0);
    }
    if (container->oformat->flags & AVFMT_GLOBALHEADER) {
      video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    Check(avcodec_open2(video, codec, nullptr),
          std::string("cannot start the ") + codecs.video_name + " encoder");
    video_stream = avformat_new_stream(container, nullptr);
    video_stream->time_base = video->time_base;
    video_stream->avg_frame_rate = video->framerate;
    Check(avcodec_parameters_from_context(video_stream->codecpar, video), "video stream");

    picture = av_frame_alloc();
    picture->format = video->pix_fmt;
    picture->width = format.width;
    picture->height = format.height;
    Check(av_frame_get_buffer(picture, 0), "frame");
    screen_colours = av_frame_alloc();
    screen_colours->format = format.kind == VideoKind::kGif ? AV_PIX_FMT_GRAY8 : AV_PIX_FMT_YUV444P;
    screen_colours->width = Screen::kWidth;
    screen_colours->height = Screen::kHeight;
    Check(av_frame_get_buffer(screen_colours, 0), "frame");
    if (format.kind != VideoKind::kGif) {
      // Converted at the screen's size, then scaled by whole pixels: each pixel of the frame
      // takes the colour of one pixel of the screen, and the work does not grow with the frame.
      colours =
          sws_getContext(Screen::kWidth, Screen::kHeight, AV_PIX_FMT_0RGB32, Screen::kWidth,
                         Screen::kHeight, AV_PIX_FMT_YUV444P, SWS_POINT, nullptr, nullptr, nullptr);
      if (colours == nullptr) throw VideoFileError("cannot convert the colours");
    }
    for (int x = 0; x < format.width; ++x) {
      source_column.push_back(x * Screen::kWidth / format.width);
    }
    for (int y = 0; y < format.height; ++y) {
      source_row.push_back(y * Screen::kHeight / format.height);
    }
  }

  void OpenSound(const Codecs& codecs) {
    const AVCodec* codec = FindEncoder(codecs.sound, codecs.sound_name);
    sound = avcodec_alloc_context3(codec);
    sound->sample_rate = kVideoSampleRate;
    sound->sample_fmt = codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&sound->ch_layout, 1);
    sound->bit_rate = kSoundBitRate;
    sound->time_base = {1, kVideoSampleRate};
    if (container->oformat->flags & AVFMT_GLOBALHEADER) {
      sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (format.kind == VideoKind::kMp4) {
      // The square wave needs no search for the best coding; the quick coder keeps the export
      // many times faster than the greeting plays.
      av_opt_set(sound->priv_data, "aac_coder", "fast", 0);
    }
    Check(avcodec_open2(sound, codec, nullptr),
          std::string("cannot start the ") + codecs.sound_name + " encoder");
    sound_stream = avformat_new_stream(container, nullptr);
    sound_stream->time_base = sound->time_base;
    Check(avcodec_parameters_from_context(sound_stream->codecpar, sound), "sound stream");

    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    Check(swr_alloc_set_opts2(&samples, &sound->ch_layout, sound->sample_fmt, kVideoSampleRate,
                              &mono, AV_SAMPLE_FMT_FLT, kVideoSampleRate, 0, nullptr),
          "sound conversion");
    Check(swr_init(samples), "sound conversion");
    waiting_sound = av_audio_fifo_alloc(sound->sample_fmt, 1, kVideoSampleRate);
    sound_frame = av_frame_alloc();
    sound_frame->format = sound->sample_fmt;
    av_channel_layout_copy(&sound_frame->ch_layout, &sound->ch_layout);
    sound_frame->sample_rate = kVideoSampleRate;
    sound_frame->nb_samples = sound->frame_size > 0 ? sound->frame_size : 1024;
    Check(av_frame_get_buffer(sound_frame, 0), "sound frame");
  }

  // Sends a frame (or the end, for null) to an encoder and writes what comes out.
  void Encode(AVCodecContext* encoder, AVStream* stream, const AVFrame* frame) {
    Check(avcodec_send_frame(encoder, frame), "cannot encode");
    for (;;) {
      const int result = avcodec_receive_packet(encoder, packet);
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
      Check(result, "cannot encode");
      if (encoder == video) {
        // A frame lasts until the next; the last one until the end of the greeting.
        packet->duration = end_pts >= 0 && packet->pts == last_sent_pts
                               ? std::max<std::int64_t>(end_pts - packet->pts, 1)
                               : Pts(1);
      }
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      Check(av_interleaved_write_frame(container, packet), "cannot write the video");
    }
  }

  // The screen in the frame's colours, at the screen's size.
  void ConvertColours(const Screen::Picture& screen) {
    if (format.kind == VideoKind::kGif) {
      auto* palette = reinterpret_cast<std::uint32_t*>(picture->data[1]);
      for (int y = 0; y < Screen::kHeight; ++y) {
        std::uint8_t* row = screen_colours->data[0] + y * screen_colours->linesize[0];
        for (int x = 0; x < Screen::kWidth; ++x) {
          const std::uint32_t colour = screen[y * Screen::kWidth + x] & 0xFFFFFF;
          auto [entry, added] =
              gif_colours.try_emplace(colour, static_cast<std::uint8_t>(gif_colours.size()));
          if (added) palette[entry->second] = 0xFF000000U | colour;
          row[x] = entry->second;
        }
      }
      return;
    }
    const std::uint8_t* planes[1] = {reinterpret_cast<const std::uint8_t*>(screen.data())};
    const int strides[1] = {Screen::kWidth * 4};
    sws_scale(colours, planes, strides, 0, Screen::kHeight, screen_colours->data,
              screen_colours->linesize);
  }

  // One plane of the frame from the same plane of the screen, every `step` frame pixels
  // (2 for the half-size colour planes of 4:2:0).
  void ScalePlane(int plane, int step) {
    if (step > 1) {
      AveragePlane(plane, step);
      return;
    }
    const int width = format.width / step;
    const int height = format.height / step;
    const std::uint8_t* source = screen_colours->data[plane];
    const int source_stride = screen_colours->linesize[plane];
    std::uint8_t* out = picture->data[plane];
    const int stride = picture->linesize[plane];
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * stride;
      const int from = source_row[static_cast<std::size_t>(y * step)];
      if (y > 0 && from == source_row[static_cast<std::size_t>((y - 1) * step)]) {
        std::memcpy(row, row - stride, static_cast<std::size_t>(width));
        continue;
      }
      const std::uint8_t* source_line = source + static_cast<std::ptrdiff_t>(from) * source_stride;
      for (int x = 0; x < width; ++x)
        row[x] = source_line[source_column[static_cast<std::size_t>(x * step)]];
    }
  }

  // A colour plane at a quarter of the frame's pixels: each of its samples the mean of the
  // screen pixels that the 2x2 frame pixels it stands for show, so a frame row at a screen row's
  // edge keeps that row's colour half and half, never only its neighbour's.
  void AveragePlane(int plane, int step) {
    const int width = format.width / step;
    const int height = format.height / step;
    const std::uint8_t* source = screen_colours->data[plane];
    const int source_stride = screen_colours->linesize[plane];
    std::uint8_t* out = picture->data[plane];
    const int stride = picture->linesize[plane];
    const int count = step * step;
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * stride;
      for (int x = 0; x < width; ++x) {
        int sum = 0;
        for (int dy = 0; dy < step; ++dy) {
          const std::uint8_t* line =
              source +
              static_cast<std::ptrdiff_t>(source_row[static_cast<std::size_t>(y * step + dy)]) *
                  source_stride;
          for (int dx = 0; dx < step; ++dx) {
            sum += line[source_column[static_cast<std::size_t>(x * step + dx)]];
          }
        }
        row[x] = static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }

  void ScaleToPicture(const Screen::Picture& screen) {
    Check(av_frame_make_writable(picture), "frame");
    ConvertColours(screen);
    ScalePlane(0, 1);
    if (format.kind != VideoKind::kGif) {
      ScalePlane(1, 2);
      ScalePlane(2, 2);
    }
  }

  // Encodes the picture as frame `n`; it shows until the next one encoded.
  void SendPicture(std::int64_t n) { SendPictureAt(Pts(n)); }

  // Whether the frame at `pts` must be a key frame, counted in the video's time.
  bool KeyFrameDue(std::int64_t pts) const {
    return format.kind != VideoKind::kGif &&
           (last_key_pts < 0 ||
            pts - last_key_pts >= std::int64_t{kKeyFrameSeconds} * TicksPerSecond());
  }

  void SendPictureAt(std::int64_t pts) {
    picture->pts = pts;
    if (KeyFrameDue(pts)) {
      picture->pict_type = AV_PICTURE_TYPE_I;
      last_key_pts = pts;
    } else {
      picture->pict_type = AV_PICTURE_TYPE_NONE;
    }
    last_sent_pts = pts;
    Encode(video, video_stream, picture);
  }

  // Video time counts in ticks fine enough to end the last frame where the greeting ends.
  int TicksPerSecond() const {
    return format.kind == VideoKind::kGif ? kGifTicksPerSecond
                                          : format.frames_per_second * kTicksPerFrame;
  }
  // The time of frame n, in ticks.
  std::int64_t Pts(std::int64_t n) const { return n * TicksPerSecond() / format.frames_per_second; }

  void SendWaitingSound(bool all) {
    while (av_audio_fifo_size(waiting_sound) >= sound_frame->nb_samples ||
           (all && av_audio_fifo_size(waiting_sound) > 0)) {
      Check(av_frame_make_writable(sound_frame), "sound frame");
      const int count = std::min(av_audio_fifo_size(waiting_sound), sound_frame->nb_samples);
      // The last piece may be shorter, so the sound ends with the greeting.
      sound_frame->nb_samples = count;
      av_audio_fifo_read(waiting_sound, reinterpret_cast<void**>(sound_frame->data), count);
      sound_frame->pts = sound_samples;
      sound_samples += sound_frame->nb_samples;
      Encode(sound, sound_stream, sound_frame);
    }
  }
};

VideoFile::VideoFile(int fd, const VideoFormat& format) : streams_(std::make_unique<Streams>()) {
  // The encoders' own reports are not for the user; failures are raised instead.
  av_log_set_level(AV_LOG_ERROR);
  Streams& s = *streams_;
  s.fd = fd;
  s.format = format;
  const Codecs codecs = CodecsOf(format.kind);
  Check(avformat_alloc_output_context2(&s.container, nullptr, codecs.container, nullptr),
        "cannot make the container");
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
  s.io = avio_alloc_context(buffer, kIoBufferBytes, 1, &s.fd, ReadFromFd, WriteToFd, SeekFd);
  s.container->pb = s.io;
  s.container->flags |= AVFMT_FLAG_CUSTOM_IO;
  s.container->opaque = &s.fd;
  s.container->io_open = OpenReader;
  s.container->io_close2 = CloseReader;
  s.packet = av_packet_alloc();
  s.OpenVideo(codecs);
  if (codecs.sound != nullptr && !format.mute) s.OpenSound(codecs);
  AVDictionary* options = nullptr;
  // The index goes before the pictures once they are all written: a player fetching the file
  // from a web address starts at once, without asking for its end first.
  if (format.kind == VideoKind::kMp4) av_dict_set(&options, "movflags", "+faststart", 0);
  const int written = avformat_write_header(s.container, &options);
  av_dict_free(&options);
  Check(written, "cannot write the video");
  s.header_written = true;
}

VideoFile::~VideoFile() = default;

bool VideoFile::HasSound() const {
  return streams_->sound != nullptr;
}

void VideoFile::AddFrame(const Screen::Picture& picture) {
  Streams& s = *streams_;
  s.ScaleToPicture(picture);
  s.SendPicture(s.frames++);
  s.last_frame_held = false;
}

void VideoFile::RepeatFrame() {
  Streams& s = *streams_;
  if (s.KeyFrameDue(s.Pts(s.frames))) {
    s.SendPicture(s.frames++);
    s.last_frame_held = false;
    return;
  }
  ++s.frames;
  s.last_frame_held = true;
}

void VideoFile::AddSound(std::span<const float> samples) {
  Streams& s = *streams_;
  if (s.sound == nullptr || samples.empty()) return;
  s.scaled_sound.resize(samples.size());
  const float gain = kSoundHeadroom * static_cast<float>(s.format.volume_percent) / 100.0F;
  std::transform(samples.begin(), samples.end(), s.scaled_sound.begin(),
                 [gain](float sample) { return sample * gain; });
  const auto* in = reinterpret_cast<const std::uint8_t*>(s.scaled_sound.data());
  const int count = static_cast<int>(samples.size());
  std::uint8_t* converted = nullptr;
  Check(av_samples_alloc(&converted, nullptr, 1, count, s.sound->sample_fmt, 0), "sound");
  const int made = swr_convert(s.samples, &converted, count, &in, count);
  if (made > 0) av_audio_fifo_write(s.waiting_sound, reinterpret_cast<void**>(&converted), made);
  av_freep(&converted);
  Check(made, "sound conversion");
  s.SendWaitingSound(false);
}

void VideoFile::Finish(Microseconds length) {
  Streams& s = *streams_;
  s.end_pts = length * s.TicksPerSecond() / kMicrosecondsPerSecond;
  // A held picture is encoded once more as the last frame, so the video lasts to its end.
  if (s.last_frame_held) s.SendPicture(s.frames - 1);
  if (s.format.kind == VideoKind::kGif) {
    // A GIF's last frame would show as long as the one before it. Players take a delay under
    // two hundredths as a tenth of a second.
    av_opt_set_int(s.container->priv_data, "final_delay",
                   std::max<std::int64_t>(s.end_pts - s.last_sent_pts, 2), 0);
  }
  if (s.sound != nullptr) {
    s.SendWaitingSound(true);
    s.Encode(s.sound, s.sound_stream, nullptr);
  }
  s.Encode(s.video, s.video_stream, nullptr);
  s.trailer_written = true;
  Check(av_write_trailer(s.container), "cannot complete the video");
  avio_flush(s.io);
  if (s.io->error < 0) Check(s.io->error, "cannot write the video");
}

}  // namespace jubilora
