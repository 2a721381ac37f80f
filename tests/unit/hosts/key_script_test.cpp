/*
 * Checks scripted keyboard input from text to running machine. The first half parses scripts into
 * actions and looks at each action's key, wait, line number and drive, and at the scripts that
 * must be refused. The second half hands script text to a test machine and drives it by polling,
 * waiting or spending time, which is what makes the script's actions happen. Time there is the
 * machine's own clock, so waits of seconds are compared exactly, to the microsecond.
 */
#include "hosts/shared/key_script.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

TEST(KeyScript, ParsesEveryAction) {
  const auto actions = ParseKeyScript(
      "# greeting details\n"
      "type Jo e\n"
      "wait 1.5s\n"
      "key Enter F1 Up x\r\n"
      "\n"
      "early type 9\n"
      "wait 250ms\n"
      "wait 36us\n"
      "screenshot shot.png\n"
      "swap a:\n");
  // Each typed character and each named key is an action of its own: 4 from "Jo e", 4 from the key
  // line, then the early 9, the screenshot and the swap. Comments, blank lines and waits make
  // none.
  ASSERT_EQ(actions.size(), 11u);
  EXPECT_EQ(actions[0].key, keys::Character('J'));
  EXPECT_EQ(actions[2].key, keys::Character(' '));  // spaces inside typed text are keys too
  // A wait is stored on the action after it, here the first key of the next line.
  EXPECT_EQ(actions[4].wait_before, Microseconds{1'500'000});
  EXPECT_EQ(actions[4].key, keys::Character(keys::kEnter));
  EXPECT_EQ(actions[5].key, keys::Function(1));
  EXPECT_EQ(actions[6].key, keys::Extended(keys::kScanUp));
  EXPECT_EQ(actions[7].key, keys::Character('x'));
  EXPECT_TRUE(actions[8].early);
  EXPECT_EQ(actions[9].kind, ScriptAction::Kind::kScreenshot);
  // Waits in a row add up, whatever their units: 250 ms and 36 us give 250,036 us.
  EXPECT_EQ(actions[9].wait_before, Microseconds{250'036});
  EXPECT_EQ(actions[10].kind, ScriptAction::Kind::kSwapDiskette);
  EXPECT_EQ(actions[10].drive, 'A');
}

class BadKeyScript : public ::testing::TestWithParam<const char*> {};

TEST_P(BadKeyScript, IsRefusedWithItsLineNumber) {
  try {
    ParseKeyScript(std::string("type ok\n") + GetParam());
    FAIL() << "accepted: " << GetParam();
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
  }
}

// Covers missing arguments, unknown keys and words, a wait with no unit or below zero, a drive
// that is not accepted, and early before something other than typing.
INSTANTIATE_TEST_SUITE_P(Lines, BadKeyScript,
                         ::testing::Values("key", "key F13", "key Nowhere", "wait 3", "wait -1s",
                                           "wait soon", "screenshot", "swap C", "early wait 1s",
                                           "dance"),
                         test::ByValue());

// One five-line script as saved with one kind of line end; what names the case in test names and
// failures.
struct LineEndCase {
  const char* what;
  const char* text;
};

class KeyScriptLineEnds : public ::testing::TestWithParam<LineEndCase> {};

// However an editor saved it, the same script gives the same actions and the same line numbers.
TEST_P(KeyScriptLineEnds, GiveTheSameActions) {
  const auto actions = ParseKeyScript(GetParam().text);
  ASSERT_EQ(actions.size(), 3u) << GetParam().what;
  EXPECT_EQ(actions[0].key, keys::Character('a'));
  EXPECT_EQ(actions[0].line, 1);
  EXPECT_EQ(actions[1].key, keys::Character(keys::kEnter));
  EXPECT_EQ(actions[1].wait_before, Microseconds{2'000'000});
  EXPECT_EQ(actions[1].line, 4);
  EXPECT_EQ(actions[2].kind, ScriptAction::Kind::kScreenshot);
  EXPECT_EQ(actions[2].screenshot, "x.png");
  try {
    ParseKeyScript(std::string(GetParam().text) + "dance");
    FAIL() << GetParam().what << ": accepted";
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("line 6"), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyScriptLineEnds,
    ::testing::Values(
        LineEndCase{"LF", "type a\n# note\nwait 2s\nkey Enter\nscreenshot x.png\n"},
        LineEndCase{"CR LF", "type a\r\n# note\r\nwait 2s\r\nkey Enter\r\nscreenshot x.png\r\n"},
        LineEndCase{"CR", "type a\r# note\rwait 2s\rkey Enter\rscreenshot x.png\r"},
        LineEndCase{"byte order mark",
                    "\xEF\xBB\xBFtype a\r\n# note\r\nwait 2s\r\nkey Enter\r\nscreenshot x.png\n"}),
    test::ByField<&LineEndCase::what>());

// Waits far beyond any run are refused where they pass the limit, so virtual time stays far
// from overflowing however many there are.
TEST(KeyScript, WaitsAddUpToALimit) {
  // Two waits of 5,000,000 s come exactly to the limit, which is still accepted.
  const auto longest = ParseKeyScript("wait 5000000s\nwait 5000000s\ntype a\n");
  ASSERT_EQ(longest.size(), 1u);
  EXPECT_EQ(longest[0].wait_before, kLongestScriptTime);
  // Filled to just short of the size limit, leaving room for the last line, so that the waits and
  // not the length cause the refusal.
  std::string many;
  while (many.size() + 30 < kLargestKeyScript) many += "wait 9999999s\n";
  try {
    ParseKeyScript(many + "type a\n");
    FAIL() << "accepted";
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("line 2: the waits add up to more than"),
              std::string::npos)
        << error.what();
  }
}

// A script is read whole into actions: one past the limit is refused before any is made, from a
// file as from text.
TEST(KeyScript, AScriptPastTheLimitIsRefused) {
  std::string largest(kLargestKeyScript, '#');
  // Eight characters replace eight, so the length stays at the limit: one key, then a single long
  // comment.
  largest.replace(0, 8, "type a\n#");
  EXPECT_EQ(ParseKeyScript(largest).size(), 1u);
  // One more byte is enough to be refused, even though it adds no action.
  EXPECT_THROW(ParseKeyScript(largest + "\n"), KeyScriptError);
  test::TempFolder folder;
  EXPECT_EQ(LoadKeyScript(folder.Write("largest.keys", largest)).size(), 1u);
  try {
    LoadKeyScript(folder.Write("huge.keys", largest + "\ntype b\n"));
    FAIL() << "accepted";
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("larger than 1024 KB"), std::string::npos)
        << error.what();
  }
}

TEST(HeadlessHost, KeysArriveWhenTheProgramWaitsSoAFlushKeepsThem) {
  test::TestMachine t("type AB\nwait 2s\nkey Enter\n");
  Machine& m = t.machine;
  EXPECT_EQ(m.PollKey(), Key{});  // a flush finds nothing: the script types only on a wait
  EXPECT_EQ(m.WaitKey(), keys::Character('A'));
  EXPECT_EQ(m.WaitKey(), keys::Character('B'));
  const Microseconds at_b = m.clock().Now();
  EXPECT_EQ(m.WaitKey(), keys::Character(keys::kEnter));
  // The script's wait runs from the key before it, so exactly 2 s pass on the machine's clock.
  EXPECT_EQ(m.clock().Now() - at_b, 2 * kMicrosecondsPerSecond);
  EXPECT_THROW(m.WaitKey(), KeyScriptUsedUp);
}

TEST(HeadlessHost, EarlyKeysAreInTheBufferWhereAFlushDiscardsThem) {
  test::TestMachine t("early type 12\ntype 3\n");
  Machine& m = t.machine;
  // Empties the buffer as a flush does. It takes 1 and 2 but not 3, which is not early and comes
  // only with the wait below.
  while (m.PollKey()) {
  }
  EXPECT_EQ(m.WaitKey(), keys::Character('3'));
}

TEST(HeadlessHost, TimedWaitReturnsEmptyAtTheDeadline) {
  test::TestMachine t("wait 1s\ntype Z\n");
  Machine& m = t.machine;
  // Deadlines are points on the clock, not durations. Z is due at 1 s, so this wait ends empty at
  // 0.4 s.
  EXPECT_EQ(m.WaitKeyUntil(Microseconds{400'000}), Key{});
  EXPECT_EQ(m.clock().Now(), Microseconds{400'000});
  EXPECT_EQ(m.WaitKeyUntil(Microseconds{2'000'000}), keys::Character('Z'));
  // The wait that timed out did not restart the script's 1 s: Z comes at 1.0 s, not 1.4 s, and
  // before the 2 s deadline.
  EXPECT_EQ(m.clock().Now(), Microseconds{1'000'000});
  // With no key left a blinking cursor would wait for ever: the run ends instead.
  EXPECT_THROW(m.WaitKeyUntil(Microseconds{3'000'000}), KeyScriptUsedUp);
}

TEST(HeadlessHost, ScreenshotsAndSwapsHappenAtTheirTime) {
  test::TempFolder out;
  const auto shot = out.path() / "shot.png";
  test::TestMachine t("wait 1s\nscreenshot " + shot.string() + "\nswap A\n");
  Machine& m = t.machine;
  m.drives().Map('A', {.diskettes = {out.Sub("one"), out.Sub("two")}});
  m.Spend(Microseconds{500'000});
  EXPECT_FALSE(std::filesystem::exists(shot));
  // Moves the clock from 0.5 s to 1.1 s, across the 1 s mark. The swap has no wait of its own, so
  // it follows the screenshot within the same call.
  m.Spend(Microseconds{600'000});
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(m.drives().DisketteIndex('A'), 1u);
  // The actions themselves take no machine time: 0.5 s and 0.6 s are all that was spent.
  EXPECT_EQ(m.clock().Now(), Microseconds{1'100'000});
}

TEST(HeadlessHost, SameScriptGivesTheSameScreenshot) {
  test::TempFolder out;
  std::string bytes[2];
  for (int run = 0; run < 2; ++run) {
    const auto shot = out.path() / ("shot" + std::to_string(run) + ".png");
    test::TestMachine t("screenshot " + shot.string() + "\n");
    t.machine.screen().SetScreenMode(Screen::kGraphicsMode, 1);
    t.machine.screen().SelectColours(16);
    t.machine.screen().FillBox(10, 10, 100, 60, 2);
    t.machine.screen().PrintText("HELLO", false);
    // The script acts as time is spent, so this comes after the drawing and before the file is
    // read.
    t.machine.Spend(Microseconds{1});
    bytes[run] = test::ReadFileBytes(shot);
  }
  // Two missing or empty files would also compare equal, so the first must hold something.
  EXPECT_FALSE(bytes[0].empty());
  EXPECT_EQ(bytes[0], bytes[1]);
}

}  // namespace
}  // namespace jubilora
