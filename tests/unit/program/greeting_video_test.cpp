// The video of a made greeting disk, by an export run beside the program, and what is said of
// it. A stand-in for the program's export writes the video or fails as told.
#include "app/greeting_video.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_announcements.h"
#include "app/home_folders.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

// What the exports' ends were, as `done` heard them.
struct Heard {
  std::mutex mutex;
  std::vector<GreetingVideos::Finished> finished;
  GreetingVideos::Done Listener() {
    return [this](const GreetingVideos::Finished& f) {
      const std::lock_guard lock(mutex);
      finished.push_back(f);
    };
  }
};

// A stand-in export: called as "--export VIDEO --drive-a FOLDER", after `arguments`.
fs::path StandIn(test::TempFolder& folder, const std::string& body) {
  folder.Write("export", "#!/bin/sh\n" + body + "\n");
  const fs::path script = folder.path() / "export";
  chmod(script.c_str(), 0755);
  return script;
}

TEST(GreetingVideos, AWholeVideoIsHeardOfWithoutTrouble) {
  test::TempFolder folder;
  const fs::path disk = folder.Sub("disk");
  folder.Write("disk/GREETING.MP4", "an older recipient's video");
  const fs::path program =
      StandIn(folder, R"([ "$1 $2" = "--speed 4" ] || exit 9; printf 'video of %s' "$6" >"$4")");
  Heard heard;
  {
    GreetingVideos videos(program, {"--speed", "4"}, heard.Listener());
    videos.Start(disk, "ZOE");
  }
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_EQ(heard.finished[0].folder, disk);
  EXPECT_EQ(heard.finished[0].name, "ZOE");
  EXPECT_FALSE(heard.finished[0].trouble) << *heard.finished[0].trouble;
  EXPECT_EQ(test::ReadFileBytes(disk / "GREETING.MP4"), "video of " + disk.string());
}

TEST(GreetingVideos, AFailedExportGivesItsReasonAndLeavesNoOldVideo) {
  test::TempFolder folder;
  const fs::path disk = folder.Sub("disk");
  folder.Write("disk/GREETING.MP4", "an older recipient's video");
  const fs::path program =
      StandIn(folder, "echo '[####......]' >&2; echo 'jubilora: no room left' >&2; exit 1");
  Heard heard;
  {
    GreetingVideos videos(program, {}, heard.Listener());
    videos.Start(disk, "ZOE");
  }
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_EQ(heard.finished[0].trouble, "no room left");
  EXPECT_FALSE(fs::exists(disk / "GREETING.MP4"));
}

// A disk made again while its first video is still being made: the first export is stopped and
// only the second is heard of.
TEST(GreetingVideos, ADiskMadeAgainStopsTheExportBefore) {
  test::TempFolder folder;
  const fs::path disk = folder.Sub("disk");
  const fs::path program =
      StandIn(folder, R"(if [ -e "$4/first-started" ]; then echo second >"$2"; exit 0; fi
touch "$4/first-started"; exec sleep 30)");
  Heard heard;
  {
    GreetingVideos videos(program, {}, heard.Listener());
    videos.Start(disk, "ANN");
    for (int i = 0; i < 500 && !fs::exists(disk / "first-started"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    videos.Start(disk, "BOB");
  }
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_EQ(heard.finished[0].name, "BOB");
  EXPECT_FALSE(heard.finished[0].trouble);
  EXPECT_EQ(test::ReadFileBytes(disk / "GREETING.MP4"), "second\n");
}

// A disk begun anew in the folder (its copy may yet fail): the older recipient's video goes, and
// an export still making one is stopped and never heard of.
TEST(GreetingVideos, ADiskBegunAnewLosesTheVideoBefore) {
  test::TempFolder folder;
  const fs::path disk = folder.Sub("disk");
  const fs::path program = StandIn(folder, R"(touch "$4/started"; sleep 30; echo late >"$2")");
  Heard heard;
  {
    GreetingVideos videos(program, {}, heard.Listener());
    videos.Start(disk, "ANN");
    for (int i = 0; i < 500 && !fs::exists(disk / "started"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    folder.Write("disk/GREETING.MP4", "an older recipient's video");
    videos.Void(disk);
    EXPECT_FALSE(fs::exists(disk / "GREETING.MP4"));
  }
  EXPECT_TRUE(heard.finished.empty());
  EXPECT_FALSE(fs::exists(disk / "GREETING.MP4"));
}

TEST(GreetingVideos, AProgramThatCannotStartIsHeardOfAtOnce) {
  test::TempFolder folder;
  Heard heard;
  GreetingVideos videos(folder.path() / "missing", {}, heard.Listener());
  videos.Start(folder.path(), "ZOE");
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_TRUE(heard.finished[0].trouble);
}

struct NoticeCase {
  const char* what;
  bool has_page;
  std::optional<std::string> trouble;
  const char* body;
};

class GreetingDiskNotices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(GreetingDiskNotices, SayWhatTheFolderHolds) {
  const NoticeCase& c = GetParam();
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const fs::path folder = fs::path(home) / "jubilora-greetings";
  const DesktopNotice notice = GreetingDiskNotice({folder, "ZOE", c.trouble}, c.has_page);
  EXPECT_EQ(notice.summary, "Greeting disk for ZOE is ready") << c.what;
  EXPECT_EQ(notice.body, c.body) << c.what;
  EXPECT_EQ(notice.action_label, "Open folder") << c.what;
  EXPECT_EQ(notice.to_open, folder) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GreetingDiskNotices,
    ::testing::Values(
        NoticeCase{"page and video", true, std::nullopt,
                   "GREETING.HTM and GREETING.MP4 in ~/jubilora-greetings"},
        NoticeCase{"no page template", false, std::nullopt, "GREETING.MP4 in ~/jubilora-greetings"},
        NoticeCase{"no video", true, "no room left",
                   "GREETING.HTM in ~/jubilora-greetings; no GREETING.MP4: no room left"}),
    test::ByField<&NoticeCase::what>());

TEST(ShownPath, NamesTheHomeFolderAsTilde) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const fs::path at(home);
  EXPECT_EQ(ShownPath(at / "jubilora-greetings"), "~/jubilora-greetings");
  EXPECT_EQ(ShownPath(at), "~");
  // A neighbour whose name only begins like the home folder's is not inside it.
  const fs::path neighbour = at.string() + "x/y";
  EXPECT_EQ(ShownPath(neighbour), neighbour.string());
  EXPECT_EQ(ShownPath("/elsewhere/disk"), "/elsewhere/disk");
}

}  // namespace
}  // namespace jubilora
