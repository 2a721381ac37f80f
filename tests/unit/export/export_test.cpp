// The exported greeting decoded again: its length, its pictures against the headless host's
// screenshots at the same moments, its notes against the WAV recording's, and what --export
// refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adapters/unique_fd.h"
#include "adapters/video_file.h"
#include "app/greeting_export.h"
#include "core/main_cycle.h"
#include "machine/program_end.h"
#include "support/screen_fixture.h"
#include "support/test_machine.h"
#include "support/video_decode.h"
#include "unit/sound/sound_measure.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 48'000;

// The greeting for ANNA, 7 as the headless host plays it: screenshots of chosen frames of a
// video at `fps` frames a second, taken at those frames' moments, and the WAV recording.
struct HeadlessGreeting {
  HeadlessGreeting(const fs::path& folder, int fps, const std::vector<std::int64_t>& frames)
      : disk(JUBILORA_PROGRAM_DISK, "ANNA", "7") {
    std::vector<ScriptAction> script;
    // The speed measurement's time comes first on the virtual clock; frame 0 is where it ends.
    Microseconds last = kMeasurement;
    for (const std::int64_t frame : frames) {
      const Microseconds at = kMeasurement + frame * kMicrosecondsPerSecond / fps;
      ScriptAction shot;
      shot.kind = ScriptAction::Kind::kScreenshot;
      shot.wait_before = at - (script.empty() ? Microseconds::zero() : last);
      shot.screenshot = folder / ("frame" + std::to_string(frame) + ".png");
      script.push_back(shot);
      shots[frame] = shot.screenshot;
      last = at;
    }
    wav = folder / "greeting.wav";
    HeadlessHost host(script);
    host.UseFolders(disk.folders());
    host.RecordSound(wav);
    Machine machine(host, {});
    machine.drives().Map('A', {.diskettes = {disk.path()}});
    Program program(machine);
    EXPECT_EQ(RunToExitStatus(machine, [&] { RunProgram(program); }), kExitNormal);
    EXPECT_EQ(machine.clock().Skipped(), kMeasurement);
    length = static_cast<double>((machine.clock().Now() - kMeasurement).count()) / 1e6;
    tones = host.Tones();
  }

  static constexpr Microseconds kMeasurement = kReferenceMeasuringTime;
  TemporaryGreetingDisk disk;
  std::map<std::int64_t, fs::path> shots;
  fs::path wav;
  double length = 0;  // seconds from the end of the measurement to the end of the program
  std::vector<Tone> tones;
};

test::ProgramRun Export(const fs::path& file, std::vector<std::string> more) {
  std::vector<std::string> arguments = {"--export", file.string(), "--name", "anna", "--age", "7"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return test::RunProgramBinary(arguments);
}

// Mean and largest difference of the colour channels between a decoded frame and a screenshot
// scaled to its size by whole pixels.
struct Difference {
  double mean = 0;
  int largest = 0;
};

Difference Compare(const test::DecodedFrame& frame, const fs::path& screenshot) {
  const std::optional<test::RgbPicture> shot = test::ReadRgbPng(screenshot);
  EXPECT_TRUE(shot.has_value()) << screenshot;
  Difference difference;
  if (!shot) return difference;
  double total = 0;
  for (int y = 0; y < frame.height; ++y) {
    const auto row = static_cast<std::size_t>(y * static_cast<int>(shot->height) / frame.height);
    for (int x = 0; x < frame.width; ++x) {
      const auto column = static_cast<std::size_t>(x * static_cast<int>(shot->width) / frame.width);
      const std::uint32_t pixel = frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
      for (int c = 0; c < 3; ++c) {
        const int decoded = static_cast<int>((pixel >> (16 - 8 * c)) & 0xFF);
        const int expected = shot->rgb[(row * shot->width + column) * 3 + c];
        total += std::abs(decoded - expected);
        difference.largest = std::max(difference.largest, std::abs(decoded - expected));
      }
    }
  }
  difference.mean = total / (3.0 * frame.width * frame.height);
  return difference;
}

// Frames of a decoded video that show the moments a HeadlessGreeting took: the last frame that
// starts at or before each moment, as a player shows it.
std::map<std::int64_t, test::DecodedFrame> FramesAt(const fs::path& video, int fps,
                                                    const HeadlessGreeting& greeting,
                                                    test::DecodedVideo& decoded) {
  std::map<std::int64_t, test::DecodedFrame> shown;
  decoded = test::DecodeVideo(video, [&](const test::DecodedFrame& frame) {
    const auto index = static_cast<std::int64_t>(std::lround(frame.time * fps));
    for (const auto& [wanted, path] : greeting.shots) {
      if (index <= wanted) shown[wanted] = frame;
    }
  });
  return shown;
}

// Where notes begin after a rest: the first sample at half the wave's peak after a rest of
// `rest_seconds` or more below it, in seconds.
std::vector<double> NotesAfterRests(std::span<const float> samples, double from,
                                    double rest_seconds) {
  constexpr double kThreshold = 0.25;
  const auto rest = static_cast<std::size_t>(rest_seconds * kSampleRate);
  std::vector<double> starts;
  std::size_t quiet = rest;
  for (std::size_t i = static_cast<std::size_t>(from * kSampleRate); i < samples.size(); ++i) {
    if (std::fabs(samples[i]) < kThreshold) {
      ++quiet;
      continue;
    }
    if (quiet >= rest) starts.push_back(static_cast<double>(i) / kSampleRate);
    quiet = 0;
  }
  return starts;
}

// Every note that starts after a rest in the WAV recording starts in the video's sound within
// one frame of the same moment.
void ExpectNotesInStep(const HeadlessGreeting& greeting, const test::DecodedVideo& video, int fps) {
  const std::vector<float> wav = test::ReadWav(test::ReadFileBytes(greeting.wav));
  const double measurement = static_cast<double>(HeadlessGreeting::kMeasurement.count()) / 1e6;
  // The rests of the recording are 50 ms or longer; the codec's own error may shorten them a
  // little in the video.
  const std::vector<double> expected = NotesAfterRests(wav, measurement, 0.045);
  const std::vector<double> heard = NotesAfterRests(video.sound, 0, 0.02);
  ASSERT_GT(expected.size(), 5u);
  for (const double start : expected) {
    const double in_video = start - measurement;
    const auto nearest = std::min_element(heard.begin(), heard.end(), [&](double a, double b) {
      return std::fabs(a - in_video) < std::fabs(b - in_video);
    });
    ASSERT_NE(nearest, heard.end());
    EXPECT_NEAR(*nearest, in_video, 1.0 / fps) << "the note at " << in_video << " s";
  }
}

// The animated picture is lossless: every frame compared is the screenshot exactly.
TEST(Export, GifFramesAreTheScreenshotsOfTheirMomentsAndTheLengthIsTheGreetings) {
  test::TempFolder folder;
  constexpr int kFps = 10;
  const std::vector<std::int64_t> frames = {0, 25, 150, 400, 601, 777, 950, 1100};
  const HeadlessGreeting greeting(folder.path(), kFps, frames);
  const fs::path gif = folder.path() / "greeting.gif";
  const test::ProgramRun run = Export(gif, {"--fps", "10", "--export-size", "320x240"});
  ASSERT_EQ(run.exit_status, kExitNormal) << run.output;

  test::DecodedVideo decoded;
  const auto shown = FramesAt(gif, kFps, greeting, decoded);
  EXPECT_EQ(decoded.video_codec, "gif");
  EXPECT_TRUE(decoded.sound_codec.empty());
  EXPECT_NEAR(decoded.duration, greeting.length, 1.0 / kFps);
  for (const std::int64_t frame : frames) {
    ASSERT_TRUE(shown.contains(frame)) << frame;
    EXPECT_EQ(shown.at(frame).width, 320);
    EXPECT_EQ(shown.at(frame).height, 240);
    EXPECT_EQ(Compare(shown.at(frame), greeting.shots.at(frame)).largest, 0) << "frame " << frame;
  }
}

// The full-size video every phone plays: H.264 within its colour error, AAC in step.
TEST(Export, Mp4AtFullSizeShowsTheScreenshotsAndItsNotesAreInStep) {
  test::TempFolder folder;
  constexpr int kFps = 30;
  const std::vector<std::int64_t> frames = {3, 450, 1803, 2400, 3300};
  const HeadlessGreeting greeting(folder.path(), kFps, frames);
  const fs::path mp4 = folder.path() / "greeting.mp4";
  const test::ProgramRun run = Export(mp4, {});
  ASSERT_EQ(run.exit_status, kExitNormal) << run.output;

  test::DecodedVideo decoded;
  const auto shown = FramesAt(mp4, kFps, greeting, decoded);
  EXPECT_NE(decoded.container.find("mp4"), std::string::npos);
  EXPECT_EQ(decoded.video_codec, "h264");
  EXPECT_EQ(decoded.sound_codec, "aac");
  EXPECT_NEAR(decoded.duration, greeting.length, 1.0 / kFps);
  for (const std::int64_t frame : frames) {
    ASSERT_TRUE(shown.contains(frame)) << frame;
    EXPECT_EQ(shown.at(frame).width, 1280);
    EXPECT_EQ(shown.at(frame).height, 960);
    EXPECT_LT(Compare(shown.at(frame), greeting.shots.at(frame)).mean, 6.0) << "frame " << frame;
  }
  ExpectNotesInStep(greeting, decoded, kFps);
}

TEST(Export, WebmHasVp9AndOpusInStep) {
  test::TempFolder folder;
  constexpr int kFps = 12;
  const std::vector<std::int64_t> frames = {700};
  const HeadlessGreeting greeting(folder.path(), kFps, frames);
  const fs::path webm = folder.path() / "greeting.webm";
  const test::ProgramRun run = Export(webm, {"--fps", "12", "--export-size", "320x240"});
  ASSERT_EQ(run.exit_status, kExitNormal) << run.output;

  test::DecodedVideo decoded;
  const auto shown = FramesAt(webm, kFps, greeting, decoded);
  EXPECT_NE(decoded.container.find("webm"), std::string::npos);
  EXPECT_EQ(decoded.video_codec, "vp9");
  EXPECT_EQ(decoded.sound_codec, "opus");
  EXPECT_NEAR(decoded.duration, greeting.length, 1.0 / kFps);
  ASSERT_TRUE(shown.contains(700));
  EXPECT_LT(Compare(shown.at(700), greeting.shots.at(700)).mean, 12.0);
  ExpectNotesInStep(greeting, decoded, kFps);
}

// The kinds of the top-level boxes of an MP4 file, in their order.
std::vector<std::string> TopLevelBoxes(const std::string& bytes) {
  std::vector<std::string> kinds;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    std::uint64_t size = 0;
    for (int i = 0; i < 4; ++i) size = size << 8 | static_cast<unsigned char>(bytes[at + i]);
    kinds.push_back(bytes.substr(at + 4, 4));
    if (size == 1 && at + 16 <= bytes.size()) {
      size = 0;
      for (int i = 8; i < 16; ++i) size = size << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    if (size < 8) break;
    at += size;
  }
  return kinds;
}

float Peak(const std::vector<float>& sound) {
  float peak = 0;
  for (const float sample : sound) peak = std::max(peak, std::fabs(sample));
  return peak;
}

// What a player fetching the file, seeking in it and playing its sound meets: the index before
// the pictures, a key frame at least every ten seconds of the video's own time (the long held
// pictures of the show included), and sound that never reaches beyond full scale.
TEST(Export, Mp4StartsWithItsIndexHasKeyFramesOftenAndSoundThatDoesNotClip) {
  test::TempFolder folder;
  const fs::path mp4 = folder.path() / "greeting.mp4";
  const test::ProgramRun run = Export(mp4, {"--fps", "10", "--export-size", "320x240"});
  ASSERT_EQ(run.exit_status, kExitNormal) << run.output;

  const std::vector<std::string> boxes = TopLevelBoxes(test::ReadFileBytes(mp4));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front(), "ftyp");
  const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
  const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
  ASSERT_NE(moov, boxes.end());
  ASSERT_NE(mdat, boxes.end());
  EXPECT_LT(moov, mdat);

  const test::DecodedVideo decoded = test::DecodeVideo(mp4);
  ASSERT_FALSE(decoded.key_frame_times.empty());
  EXPECT_DOUBLE_EQ(decoded.key_frame_times.front(), 0.0);
  std::vector<double> keys = decoded.key_frame_times;
  keys.push_back(decoded.duration);
  for (std::size_t i = 1; i < keys.size(); ++i) {
    EXPECT_LE(keys[i] - keys[i - 1], 10.0 + 0.1) << "after the key frame at " << keys[i - 1];
  }
  ASSERT_FALSE(decoded.sound.empty());
  EXPECT_LE(Peak(decoded.sound), 1.0F);
  EXPECT_GT(Peak(decoded.sound), 0.5F);
}

// --mute leaves the sound track out, as an animated picture has none; --volume scales it.
TEST(Export, MuteLeavesOutTheSoundAndVolumeSetsItsLevel) {
  test::TempFolder folder;
  const fs::path full = folder.path() / "full.webm";
  const fs::path half = folder.path() / "half.webm";
  const fs::path mute = folder.path() / "mute.mp4";
  const std::vector<std::string> small = {"--fps", "2", "--export-size", "320x240"};
  ASSERT_EQ(Export(full, small).exit_status, kExitNormal);
  std::vector<std::string> more = small;
  more.insert(more.end(), {"--volume", "50"});
  ASSERT_EQ(Export(half, more).exit_status, kExitNormal);
  more = small;
  more.push_back("--mute");
  const test::ProgramRun run = Export(mute, more);
  ASSERT_EQ(run.exit_status, kExitNormal) << run.output;

  const test::DecodedVideo muted = test::DecodeVideo(mute);
  EXPECT_EQ(muted.video_codec, "h264");
  EXPECT_TRUE(muted.sound_codec.empty());
  EXPECT_TRUE(muted.sound.empty());
  const float full_peak = Peak(test::DecodeVideo(full).sound);
  ASSERT_GT(full_peak, 0.1F);
  EXPECT_NEAR(Peak(test::DecodeVideo(half).sound) / full_peak, 0.5F, 0.05F);
}

// Screen rows alternating between two colours, at a frame height where rows become 4 and 5
// frame rows: the frame keeps the rows' own colours at least as well as libswscale's filter makes
// the same frame 4:2:0, before any coding loss.
TEST(Export, RowsOfUnevenHeightKeepTheirOwnColour) {
  constexpr std::uint32_t kBlue = 0x5555FF;
  constexpr std::uint32_t kYellow = 0xFFFF55;
  Screen::Picture screen{};
  std::vector<std::uint32_t> screen_pixels(screen.size());
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * Screen::kWidth + x);
      screen[i] = screen_pixels[i] = (y + x / 40) % 2 == 0 ? kBlue : kYellow;
    }
  }
  test::TempFolder folder;
  const fs::path mp4 = folder.path() / "rows.mp4";
  {
    const UniqueFd fd(open(mp4.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644));
    VideoFile video(fd.get(),
                    {.kind = VideoKind::kMp4, .width = 1280, .height = 960, .mute = true});
    video.AddFrame(screen);
    video.Finish(std::chrono::seconds(1));
  }
  std::vector<std::uint32_t> decoded;
  test::DecodeVideo(mp4, [&](const test::DecodedFrame& frame) {
    if (decoded.empty()) decoded = frame.pixels;
  });
  ASSERT_EQ(decoded.size(), std::size_t{1280 * 960});
  const std::vector<std::uint32_t> by_libswscale =
      test::ScaledByLibswscale(screen_pixels, Screen::kWidth, Screen::kHeight, 1280, 960);

  const auto psnr = [&](const std::vector<std::uint32_t>& frame) {
    double squares = 0;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 1280; ++x) {
        const std::uint32_t want = screen_pixels[static_cast<std::size_t>(
            y * Screen::kHeight / 960 * Screen::kWidth + x * Screen::kWidth / 1280)];
        const std::uint32_t got = frame[static_cast<std::size_t>(y * 1280 + x)];
        for (int shift = 0; shift < 24; shift += 8) {
          const double d = static_cast<double>((want >> shift) & 0xFF) -
                           static_cast<double>((got >> shift) & 0xFF);
          squares += d * d;
        }
      }
    }
    return 10 * std::log10(255.0 * 255.0 / (squares / (3.0 * 1280 * 960)));
  };
  EXPECT_GE(psnr(decoded), psnr(by_libswscale));
}

struct RefusedCase {
  const char* what;
  std::vector<std::string> arguments;  // "@" stands for the test's folder
  int exit_status;
  const char* message;
};

class RefusedExport : public ::testing::TestWithParam<RefusedCase> {};

// Each is said clearly, and nothing is written: the folder holds what it held before.
TEST_P(RefusedExport, SaysWhyAndWritesNothing) {
  test::TempFolder folder;
  folder.Write("plain-file", "x");
  folder.Sub("program-disk");
  test::CopyProgramDisk(folder.path() / "program-disk");
  fs::create_symlink(folder.path() / "elsewhere.mp4", folder.path() / "link.mp4");
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = listing();
  std::vector<std::string> arguments;
  for (std::string argument : GetParam().arguments) {
    if (const auto at = argument.find('@'); at != std::string::npos) {
      argument.replace(at, 1, folder.path().string());
    }
    arguments.push_back(argument);
  }
  const test::ProgramRun run = test::RunProgramBinary(arguments);
  EXPECT_EQ(run.exit_status, GetParam().exit_status) << run.output;
  EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
  EXPECT_EQ(listing(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedExport,
    ::testing::Values(
        RefusedCase{"unknown extension",
                    {"--export", "@/greeting.avi", "--name", "anna", "--age", "7"},
                    kExitBadCommandLine,
                    "must end in .mp4, .webm, .gif or .html"},
        RefusedCase{"missing folder",
                    {"--export", "@/nowhere/greeting.mp4", "--name", "anna", "--age", "7"},
                    kExitBadCommandLine,
                    "cannot write in"},
        RefusedCase{"folder that is a file",
                    {"--export", "@/plain-file/greeting.gif", "--name", "anna", "--age", "7"},
                    kExitBadCommandLine,
                    "cannot write in"},
        RefusedCase{"symbolic link",
                    {"--export", "@/link.mp4", "--name", "anna", "--age", "7"},
                    kExitBadCommandLine,
                    "is a symbolic link"},
        RefusedCase{"name with a digit",
                    {"--export", "@/greeting.mp4", "--name", "anna1", "--age", "7"},
                    kExitBadCommandLine,
                    "--name 'anna1' refused"},
        RefusedCase{"name too long",
                    {"--export", "@/greeting.mp4", "--name", "maximiliana", "--age", "7"},
                    kExitBadCommandLine,
                    "at most ten"},
        RefusedCase{"age of three digits",
                    {"--export", "@/greeting.mp4", "--name", "anna", "--age", "107"},
                    kExitBadCommandLine,
                    "--age '107' refused"},
        RefusedCase{"details and a disk",
                    {"--export", "@/greeting.mp4", "--name", "anna", "--drive-a", "@"},
                    kExitBadCommandLine,
                    "either --name and --age, or --drive-a"},
        RefusedCase{"missing greeting disk",
                    {"--export", "@/greeting.mp4", "--drive-a", "@/no-disk"},
                    kExitBadCommandLine,
                    "no greeting disk folder"},
        RefusedCase{"empty name",
                    {"--export", "@/greeting.gif", "--name", "", "--age", "7"},
                    kExitBadCommandLine,
                    "--name '' refused"},
        RefusedCase{"empty age",
                    {"--export", "@/greeting.webm", "--name", "anna", "--age", ""},
                    kExitBadCommandLine,
                    "--age '' refused"},
        RefusedCase{"size whose shape check would overflow",
                    {"--export", "@/greeting.mp4", "--name", "anna", "--age", "7", "--export-size",
                     "1280x1073742784"},
                    kExitBadCommandLine,
                    "--export-size needs"},
        RefusedCase{"a program disk",
                    {"--export", "@/greeting.mp4", "--drive-a", "@/program-disk"},
                    kExitError,
                    "is not a greeting disk"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) {
      std::string name = param.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// The program's own disk folder and the page template beside it are never written over, by a
// video or a page.
TEST(Export, RefusesToWriteOntoTheProgramsOwnFiles) {
  const fs::path disk = JUBILORA_PROGRAM_DISK;
  const fs::path page_template = disk.parent_path() / "GREETING.HTM";
  const bool had_template = fs::exists(page_template);
  const std::string template_bytes = had_template ? test::ReadFileBytes(page_template) : "";
  const auto count = [&] { return std::distance(fs::directory_iterator(disk), {}); };
  const auto files_before = count();
  for (const fs::path& target : {disk / "greeting.mp4", disk / "GREETING.HTM",
                                 disk / ".." / "disk" / "x.gif", page_template}) {
    const test::ProgramRun run =
        test::RunProgramBinary({"--export", target.string(), "--name", "anna", "--age", "7"});
    EXPECT_EQ(run.exit_status, kExitBadCommandLine) << target << ": " << run.output;
    EXPECT_NE(run.output.find("among the program's own files"), std::string::npos) << run.output;
  }
  EXPECT_EQ(count(), files_before);
  EXPECT_EQ(fs::exists(page_template), had_template);
  if (had_template) {
    EXPECT_EQ(test::ReadFileBytes(page_template), template_bytes);
  }
}

TEST(Export, TheGreetingOfAGreetingDiskFolder) {
  test::TempFolder folder;
  test::TempFolder disk;
  test::CopyProgramDisk(disk.path(), {"JB12.HSL"});
  disk.Write("NAME.DAT", "\"BEN\",\"42\"\r\n\x1A");
  const fs::path gif = folder.path() / "ben.GIF";
  const test::ProgramRun run =
      test::RunProgramBinary({"--export", gif.string(), "--drive-a", disk.path().string(), "--fps",
                              "2", "--export-size", "320x240"});
  ASSERT_EQ(run.exit_status, kExitNormal) << run.output;
  const test::DecodedVideo decoded = test::DecodeVideo(gif);
  EXPECT_EQ(decoded.video_codec, "gif");
  EXPECT_GT(decoded.duration, 60.0);
  // Only the finished file is left, made like any new file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  EXPECT_NE(fs::status(gif).permissions() & fs::perms::others_read, fs::perms::none);
}

// A disk that takes nothing: every kind of video fails with the reason and lets go of all it
// held (the sanitizer's leak check sees to that), the GIF's last picture too.
class VideoOntoAFullDisk : public ::testing::TestWithParam<VideoKind> {};

TEST_P(VideoOntoAFullDisk, FailsAndLetsGoOfEverything) {
  const UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  if (!full) GTEST_SKIP() << "no /dev/full";
  const auto picture = std::make_unique<Screen::Picture>();
  try {
    VideoFile video(full.get(),
                    {.kind = GetParam(), .width = 320, .height = 240, .frames_per_second = 2});
    for (int frame = 0; frame < 4; ++frame) video.AddFrame(*picture);
    video.Finish(kMicrosecondsPerSecond * 2);
    FAIL() << "written onto a full disk";
  } catch (const VideoFileError& error) {
    EXPECT_NE(std::string(error.what()).find("No space left"), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, VideoOntoAFullDisk,
                         ::testing::Values(VideoKind::kGif, VideoKind::kMp4, VideoKind::kWebm),
                         [](const auto& kind) {
                           return std::string(kind.param == VideoKind::kGif   ? "Gif"
                                              : kind.param == VideoKind::kMp4 ? "Mp4"
                                                                              : "Webm");
                         });

TEST(Export, ProgressLineShowsThePartDoneFramesAndTimeLeft) {
  EXPECT_EQ(ExportProgressLine(0, 200, 0.0),
            "[..............................]   0%  frame 0 of 200  0 s left");
  EXPECT_EQ(ExportProgressLine(50, 200, 3.0),
            "[#######.......................]  25%  frame 50 of 200  9 s left");
  EXPECT_EQ(ExportProgressLine(200, 200, 8.0),
            "[##############################] 100%  frame 200 of 200  0 s left");
}

}  // namespace
}  // namespace jubilora
