#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/posix_folder_store.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/sdl_window.h"
#include "hosts/shared/shown_screen.h"
#include "hosts/shared/stop_signals.h"
#include "hosts/shared/typed_text.h"
#include "hosts/shared/wall_pacing.h"
#include "machine/device_error.h"
#include "machine/machine.h"

namespace jubilora {
namespace {

// At most this many pictures a second reach the window.
constexpr Microseconds kFrameInterval = kMicrosecondsPerSecond / 60;
// While it waits and a tone is still to sound, the host looks in at least this often to move
// the clock on for the sound; where the window cannot wake it, more often, as it looks for
// keys and window events then. In silence the window's events wake it, and it looks in only
// now and then.
constexpr Microseconds kLongestSleep{50'000};
constexpr Microseconds kLongestSleepWithoutEvents{20'000};
constexpr Microseconds kLongestSilentSleep{500'000};
constexpr Microseconds kForever = Microseconds::max();
// How long the title shows what has just happened.
constexpr Microseconds kStatusTime = 5 * kMicrosecondsPerSecond;

// Video drivers whose event wait sleeps until an event arrives; with the others SDL would look
// for events every millisecond, so the host sleeps by itself and looks in now and then.
bool DriverWaitsForEvents() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  for (const std::string_view name : {"x11", "wayland", "windows", "cocoa"}) {
    if (name == driver) return true;
  }
  return false;
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

Microseconds WallNow() {
  return std::chrono::duration_cast<Microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// The sound, when there is a device for it; without one the program goes on silent.
std::unique_ptr<SdlAudio> OpenAudio(const SdlHostOptions& options) {
  auto audio = std::make_unique<SdlAudio>(options.mute, options.volume_percent);
  if (!audio->Open()) return nullptr;
  return audio;
}

class SdlHostImpl final : public SdlHost {
 public:
  SdlHostImpl(std::unique_ptr<SdlWindow> window, const SdlHostOptions& options)
      : window_(std::move(window)), options_(options), waits_for_events_(DriverWaitsForEvents()) {}

  ~SdlHostImpl() override {
    audio_.reset();
    window_.reset();
    SDL_Quit();
  }

  // The first picture is up before the audio device and the keyboard's text input open, which
  // can take a while.
  void Attach(Machine& machine) override {
    machine_ = &machine;
    ShowScreen(WallNow());
    SDL_StartTextInput();
    audio_ = OpenAudio(options_);
  }

  void RunUntil(Microseconds until) override { Wait(until, false); }

  void PollInput() override {
    if (!window_) return;
    picture_may_differ_ = true;
    HandleEvents();
    ShowScreen(WallNow());
  }

  void WaitForKey(std::optional<Microseconds> until) override {
    Wait(until.value_or(kForever), true);
  }

  FolderStore& Folders() override { return folders_; }

  void QueueTone(const Tone& tone) override {
    if (audio_) audio_->Queue(tone);
  }

  void ShowStatus(std::string_view status) override {
    status_ = status;
    status_until_ = WallNow() + kStatusTime;
    ShowTitle(WallNow());
  }

  void Shutdown() override {
    if (final_screenshot_ && !WriteScreenshot(machine_->screen(), *final_screenshot_)) {
      std::cerr << "jubilora: cannot write screenshot " << final_screenshot_->string() << "\n";
    }
    audio_.reset();
    window_.reset();
  }

  void SetFinalScreenshot(std::filesystem::path path) override {
    final_screenshot_ = std::move(path);
  }

  std::uint64_t FramesPresented() const override { return frames_presented_; }

 private:
  // Keeps the window alive and the clock in step with wall time until virtual time `until`
  // (kForever: no end), or, when `until_key`, until a key is in the keyboard buffer.
  void Wait(Microseconds until, bool until_key) {
    VirtualClock& clock = machine_->clock();
    if (!window_) {
      if (until != kForever) clock.AdvanceTo(until);
      return;
    }
    pacing_.KeepUp(WallNow(), clock.Now(), clock.Skipped());
    picture_may_differ_ = true;
    HandleEvents();
    for (;;) {
      // A stop signal is seen within one sleep.
      EndIfStopSignalCaught();
      const Microseconds now = WallNow();
      const Microseconds due =
          until == kForever ? kForever : pacing_.WallDue(until, clock.Skipped());
      MoveClockTo(std::min(until, pacing_.VirtualAt(now, clock.Skipped())));
      ShowScreen(now);
      if (until_key && !machine_->keys().Empty()) return;
      if (now >= due) {
        MoveClockTo(until);
        return;
      }
      Microseconds wake = std::min(due, now + LongestSleep());
      if (picture_may_differ_ || redraw_needed_) wake = std::min(wake, next_frame_at_);
      SleepUntil(now, wake);
    }
  }

  Microseconds LongestSleep() const {
    if (!waits_for_events_) return kLongestSleepWithoutEvents;
    const bool sounding = audio_ && audio_->SoundsAfter(machine_->clock().Now());
    return sounding ? kLongestSleep : kLongestSilentSleep;
  }

  void MoveClockTo(Microseconds t) {
    VirtualClock& clock = machine_->clock();
    clock.AdvanceTo(t);
    if (audio_) audio_->Sync(clock.Now());
  }

  // Sleeps until wall time `wake`, or until an event arrives where the window can wake us,
  // and handles the events that have arrived.
  void SleepUntil(Microseconds now, Microseconds wake) {
    // Whole milliseconds, rounded up: waking early would only mean looking again at once.
    const auto milliseconds = static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - now, Microseconds::zero()))
            .count());
    if (waits_for_events_) {
      SDL_Event event;
      // Nothing came before the time was up: SDL has looked for events just now.
      if (SDL_WaitEventTimeout(&event, milliseconds) == 0) return;
      HandleEvent(event);
    } else {
      SDL_Delay(static_cast<Uint32>(milliseconds));
    }
    HandleEvents();
  }

  // Puts the screen in the window when it may have changed or the window needs drawing, at
  // most kFrameInterval apart, and only when the picture really is another one.
  void ShowScreen(Microseconds now) {
    if (status_until_ != Microseconds::zero() && now >= status_until_) {
      status_until_ = Microseconds::zero();
      ShowTitle(now);
    }
    if (!(picture_may_differ_ || redraw_needed_) || now < next_frame_at_) return;
    const Screen& screen = machine_->screen();
    picture_may_differ_ = false;
    ShowTitle(now);
    if (!redraw_needed_ && shown_.Matches(screen)) return;
    window_->Present(screen, redraw_needed_);
    redraw_needed_ = false;
    shown_.Remember(screen);
    ++frames_presented_;
    next_frame_at_ = now + kFrameInterval;
  }

  // The title names the diskettes in the drives, or for a while what has just happened.
  void ShowTitle(Microseconds now) {
    const std::string about = now < status_until_ ? status_ : machine_->drives().Describe();
    window_->SetTitle(about.empty() ? "Jubilora" : "Jubilora - " + about);
  }

  // Handles every event that has arrived; a closed window ends the program here.
  void HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    if (closed_) throw ProgramEnd{0};
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        redraw_needed_ = true;
        break;
      case SDL_TEXTINPUT:
        for (const Key& key : PcKeysForText(event.text.text)) machine_->keys().Push(key);
        break;
      case SDL_KEYDOWN:
        HandleKeyDown(event.key);
        break;
      default:
        break;
    }
  }

  void HandleWindowEvent(const SDL_WindowEvent& event) {
    if (event.windowID != window_->Id()) return;
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        redraw_needed_ = true;
        break;
      default:
        break;
    }
  }

  void HandleKeyDown(const SDL_KeyboardEvent& event) {
    if (const std::optional<HostCommand> command = HostCommandFor(event.keysym)) {
      if (event.repeat == 0) Perform(*command);
      return;
    }
    if (const std::optional<Key> key = PcKeyFor(event.keysym)) machine_->keys().Push(*key);
  }

  void Perform(HostCommand command) {
    switch (command) {
      case HostCommand::kToggleFullscreen:
        window_->ToggleFullscreen();
        break;
      case HostCommand::kSwapDisketteA:
        machine_->drives().SwapDiskette('A');
        break;
      case HostCommand::kSwapDisketteB:
        machine_->drives().SwapDiskette('B');
        break;
    }
    ShowTitle(WallNow());
  }

  Machine* machine_ = nullptr;
  std::unique_ptr<SdlWindow> window_;
  SdlHostOptions options_;
  PosixFolderStore folders_;
  std::unique_ptr<SdlAudio> audio_;
  bool waits_for_events_;
  WallPacing pacing_;
  ShownScreen shown_;
  bool picture_may_differ_ = true;
  bool redraw_needed_ = true;
  bool closed_ = false;
  Microseconds next_frame_at_{};
  std::uint64_t frames_presented_ = 0;
  std::optional<std::filesystem::path> final_screenshot_;
  std::string status_;
  Microseconds status_until_{};
};

// Where there is no session bus, the bus library SDL starts with would start one: it forks the
// program to run a bus launcher, which delays the window by a tenth of a second and may leave
// a bus behind. The program needs none of what the bus offers, so it asks for none then.
void DoWithoutMissingSessionBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  if (runtime != nullptr &&
      std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored)) {
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace

std::unique_ptr<SdlHost> MakeSdlHost(const SdlHostOptions& options) {
  // Without a display SDL would fall back to a driver that shows nothing, and the program
  // would run unseen. A driver asked for by name is taken as it is.
  if (!HasDisplay()) {
    std::cerr << "jubilora: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY "
                 "is set)\n";
    return nullptr;
  }
  // The program's own stop signals end it with their status, not as a closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  DoWithoutMissingSessionBus();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "jubilora: no video: " << SDL_GetError() << "\n";
    return nullptr;
  }
  std::unique_ptr<SdlWindow> window =
      SdlWindow::Open(options.scale, options.fullscreen, options.renderer);
  if (!window) {
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlHostImpl>(std::move(window), options);
}

}  // namespace jubilora
