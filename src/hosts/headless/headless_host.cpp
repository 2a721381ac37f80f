/*
 * Runs the program without a window, on a virtual clock that moves only as the program waits and
 * the key script falls due. RunUntil, PollInput and WaitForKey all work through the script from
 * its head, and last_action_time_ links each action to the one before. Tones gather until
 * Shutdown, which takes the remaining screenshots and writes the sound. Attach must come first,
 * since the other steps reach the clock, keys and screen through machine_.
 */
#include "hosts/headless/headless_host.h"

#include <memory>

#include "adapters/png_image.h"
#include "adapters/wav_file.h"
#include "hosts/shared/stop_signals.h"
#include "machine/machine.h"

namespace jubilora {

bool WriteScreenshot(const Screen& screen, const std::filesystem::path& path) {
  auto picture = std::make_unique<Screen::Picture>();
  screen.Render(*picture);
  return WriteRgbPng(path, Screen::kWidth, Screen::kHeight, *picture);
}

HeadlessHost::HeadlessHost(std::vector<ScriptAction> script)
    : script_(std::make_move_iterator(script.begin()), std::make_move_iterator(script.end())) {}

void HeadlessHost::Attach(Machine& machine) {
  machine_ = &machine;
}

// Waits count from the previous action: one that ran at 2 s followed by a wait of 3 s gives 5 s.
// The script must not be empty.
Microseconds HeadlessHost::HeadReadyAt() const {
  return last_action_time_ + script_.front().wait_before;
}

void HeadlessHost::Screenshot(const std::filesystem::path& path) {
  if (!WriteScreenshot(machine_->screen(), path)) {
    throw KeyScriptError("cannot write screenshot " + path.string());
  }
}

void HeadlessHost::RunDueActions(Microseconds until) {
  VirtualClock& clock = machine_->clock();
  while (!script_.empty()) {
    const ScriptAction& action = script_.front();
    // A key not marked early stays at the head, holding back everything behind it, until
    // WaitForKey delivers it.
    const bool waits_for_program = action.kind == ScriptAction::Kind::kKey && !action.early;
    const Microseconds ready = HeadReadyAt();
    if (waits_for_program || ready > until) return;
    clock.AdvanceTo(ready);
    switch (action.kind) {
      case ScriptAction::Kind::kKey:
        machine_->keys().Push(action.key);
        break;
      case ScriptAction::Kind::kScreenshot:
        Screenshot(action.screenshot);
        break;
      case ScriptAction::Kind::kSwapDiskette:
        machine_->drives().SwapDiskette(action.drive);
        break;
    }
    // The clock's time is stored rather than `ready`, so after an action that ran late the next
    // wait counts from when it really ran.
    last_action_time_ = clock.Now();
    script_.pop_front();
  }
}

void HeadlessHost::RunUntil(Microseconds until) {
  EndIfStopSignalCaught();
  RunDueActions(until);
  machine_->clock().AdvanceTo(until);
}

void HeadlessHost::PollInput() {
  RunDueActions(machine_->clock().Now());
}

void HeadlessHost::WaitForKey(std::optional<Microseconds> until) {
  EndIfStopSignalCaught();
  VirtualClock& clock = machine_->clock();
  for (;;) {
    // Without a time limit, only actions due by now run here; an early key among them already ends
    // the wait.
    RunDueActions(until.value_or(clock.Now()));
    if (!machine_->keys().Empty()) return;
    // No key will ever come: a timed wait (a blinking cursor) would only wait again.
    if (script_.empty()) throw KeyScriptUsedUp();
    const ScriptAction& head = script_.front();
    // A key whose time passed while the program was busy is delivered now, not in the past.
    const Microseconds ready = std::max(HeadReadyAt(), clock.Now());
    if (until && ready > *until) {
      clock.AdvanceTo(*until);
      return;
    }
    if (head.kind == ScriptAction::Kind::kKey) {
      clock.AdvanceTo(ready);
      machine_->keys().Push(head.key);
      last_action_time_ = clock.Now();
      script_.pop_front();
      return;
    }
    // A screenshot or swap further on: the program is idle until then.
    RunDueActions(ready);
  }
}

void HeadlessHost::QueueTone(const Tone& tone) {
  tones_.push_back(tone);
}

void HeadlessHost::Shutdown() {
  // What the script still wants to see at the end is taken now.
  while (!script_.empty() && script_.front().kind == ScriptAction::Kind::kScreenshot) {
    Screenshot(script_.front().screenshot);
    script_.pop_front();
  }
  if (final_screenshot_) Screenshot(*final_screenshot_);
  if (!wav_) return;
  switch (WriteToneWav(*wav_, tones_, machine_->clock().Now())) {
    case WavResult::kWritten:
      break;
    case WavResult::kTooLong: {
      // Whole minutes are split for the message: 754 would read as 12 h 34 min.
      const std::int64_t minutes = kLongestToneWav / kMicrosecondsPerSecond / 60;
      throw KeyScriptError("the run's sound is longer than a WAV file holds (" +
                           std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) +
                           " min); " + wav_->string() + " is not written");
    }
    case WavResult::kCannotWrite:
      throw KeyScriptError("cannot write sound file " + wav_->string());
  }
}

}  // namespace jubilora
