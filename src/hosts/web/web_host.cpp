#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "adapters/fold_guides.h"
#include "adapters/printer_page.h"
#include "hosts/shared/key_script.h"
#include "hosts/shared/shown_screen.h"
#include "hosts/shared/typed_text.h"
#include "hosts/shared/wall_pacing.h"
#include "machine/machine.h"

// The page's side, in web/library.js.
extern "C" {
int jubilora_page_take_input(char* buffer, int size);
void jubilora_page_wait(double milliseconds, int for_key);
void jubilora_page_wait_for_start();
void jubilora_page_present(const std::uint32_t* pixels, int width, int height);
void jubilora_page_tone(double wall_start_ms, double wall_end_ms, int frequency_hz,
                        double virtual_start_ms, double virtual_end_ms);
double jubilora_page_next_moment(int keys_taken);
void jubilora_page_capture(const std::uint32_t* pixels, int width, int height);
void jubilora_page_status(const char* text);
void jubilora_page_printout(const char* stem, const std::uint8_t* bytes, int size);
void jubilora_page_printed_page(const char* name, const std::uint8_t* grey, int width, int height,
                                int upright_rotation, int a4);
void jubilora_page_printout_done(const char* status);
void jubilora_page_keep_storage();
int jubilora_page_recipient(char* buffer, int size);
void jubilora_page_ended(int status);
void jubilora_page_greeting_disk_made(const char* name, const char* age);
void jubilora_page_diskette(int drive, int index);
}

namespace jubilora {
namespace {

// At most this many pictures a second reach the canvas.
constexpr Microseconds kFrameInterval = kMicrosecondsPerSecond / 60;
// A program that only looks at the keyboard, without spending time, still hands the browser its
// thread this often, so that the page stays alive and keys arrive.
constexpr Microseconds kLongestBusyStretch{10'000};
constexpr Microseconds kForever = Microseconds::max();
// A pause that is over this soon ends at once: the program runs that little ahead of the page's
// clock, which nobody sees or hears (each tone keeps its own time), and the page is not woken for
// each of the show's shortest pauses.
constexpr Microseconds kPauseLeeway{8'000};

Microseconds WallNow() {
  return Microseconds{static_cast<Microseconds::rep>(emscripten_get_now() * 1000.0)};
}

double Milliseconds(Microseconds t) {
  return static_cast<double>(t.count()) / 1000.0;
}

}  // namespace

class WebHost::Impl {
 public:
  void Attach(Machine& machine) {
    machine_ = &machine;
    ShowScreen(WallNow());
  }

  void WaitForStart() {
    ShowScreen(WallNow());
    jubilora_page_wait_for_start();
    // Whatever was pressed to start is not the program's.
    TakeInput(false);
    last_yield_ = WallNow();
  }

  // Keeps the clock in step with the page's clock until virtual time `until` (kForever: no
  // end), or, when `until_key`, until a key is in the keyboard buffer.
  void Wait(Microseconds until, bool until_key) {
    VirtualClock& clock = machine_->clock();
    pacing_.KeepUp(WallNow(), clock.Now(), clock.Skipped());
    picture_may_differ_ = true;
    for (;;) {
      const Microseconds now = WallNow();
      const Microseconds due =
          until == kForever ? kForever : pacing_.WallDue(until, clock.Skipped());
      const Microseconds reached = std::min(until, pacing_.VirtualAt(now, clock.Skipped()));
      CaptureMomentsUpTo(reached);
      clock.AdvanceTo(reached);
      // Keys count from the moment they come.
      TakeInput(true);
      ShowScreen(now);
      if (until_key && !machine_->keys().Empty()) return;
      if (now >= due || (!until_key && due - now <= kPauseLeeway)) {
        CaptureMomentsUpTo(until);
        clock.AdvanceTo(until);
        return;
      }
      // Nothing changes the picture while the program waits: the page sleeps until the wait
      // is over or a key comes, or until a picture held back by the frame rate is due.
      Microseconds wake = due;
      if (picture_may_differ_) wake = std::min(wake, next_frame_at_);
      Sleep(wake - now, until_key);
    }
  }

  void PollInput() {
    picture_may_differ_ = true;
    const Microseconds now = WallNow();
    if (now - last_yield_ >= kLongestBusyStretch) Sleep(Microseconds{}, false);
    TakeInput(true);
    ShowScreen(WallNow());
  }

  void QueueTone(const Tone& tone) {
    VirtualClock& clock = machine_->clock();
    pacing_.KeepUp(WallNow(), clock.Now(), clock.Skipped());
    jubilora_page_tone(Milliseconds(pacing_.WallDue(tone.start, clock.Skipped())),
                       Milliseconds(pacing_.WallDue(tone.end, clock.Skipped())), tone.frequency_hz,
                       Milliseconds(tone.start), Milliseconds(tone.end));
  }

  // The last picture stays on the canvas, whatever the frame rate held back.
  void Shutdown() {
    CaptureMomentsUpTo(Microseconds::max());
    picture_may_differ_ = true;
    next_frame_at_ = Microseconds{};
    ShowScreen(WallNow());
    KeepPageStorage();
  }

 private:
  void Sleep(Microseconds duration, bool for_key) {
    jubilora_page_wait(Milliseconds(std::max(duration, Microseconds{0})), for_key ? 1 : 0);
    last_yield_ = WallNow();
  }

  // Keys the page has gathered: typed text ("t" and the text), named keys ("k" and a key
  // script's name for it) and the next diskette put into a drive ("s" and its letter).
  void TakeInput(bool deliver) {
    std::array<char, 64> buffer{};
    for (;;) {
      const int length = jubilora_page_take_input(buffer.data(), static_cast<int>(buffer.size()));
      if (length <= 1) return;
      if (!deliver) continue;
      const std::string_view text(buffer.data() + 1, static_cast<std::size_t>(length - 1));
      if (buffer[0] == 't') {
        for (const Key& key : PcKeysForText(text)) Push(key);
      } else if (buffer[0] == 's') {
        machine_->drives().SwapDiskette(text[0]);
        jubilora_page_diskette(text[0],
                               static_cast<int>(machine_->drives().DisketteIndex(text[0])));
      } else if (const Key key = KeyFromName(text)) {
        Push(key);
      }
    }
  }

  void Push(const Key& key) {
    machine_->keys().Push(key);
    ++keys_taken_;
    last_key_at_ = machine_->clock().Now();
  }

  // The page may ask for the picture at moments of virtual time, each some time after a number
  // of keys have come, as a key script's screenshots are taken: the picture of the screen while
  // the program waits across that moment.
  void CaptureMomentsUpTo(Microseconds reached) {
    for (;;) {
      const double after = jubilora_page_next_moment(keys_taken_);
      if (after < 0) return;
      const Microseconds moment =
          last_key_at_ + Microseconds{static_cast<Microseconds::rep>(after * 1000.0)};
      if (moment > reached) return;
      machine_->clock().AdvanceTo(std::max(moment, machine_->clock().Now()));
      machine_->screen().Render(picture_);
      jubilora_page_capture(picture_.data(), Screen::kWidth, Screen::kHeight);
    }
  }

  // Puts the screen on the canvas when it may have changed, at most kFrameInterval apart, and
  // only when the picture really is another one.
  void ShowScreen(Microseconds now) {
    if (!picture_may_differ_ || now < next_frame_at_) return;
    const Screen& screen = machine_->screen();
    picture_may_differ_ = false;
    if (shown_.Matches(screen)) return;
    screen.Render(picture_);
    jubilora_page_present(picture_.data(), Screen::kWidth, Screen::kHeight);
    shown_.Remember(screen);
    next_frame_at_ = now + kFrameInterval;
  }

  Machine* machine_ = nullptr;
  WallPacing pacing_;
  ShownScreen shown_;
  Screen::Picture picture_{};
  bool picture_may_differ_ = true;
  Microseconds next_frame_at_{};
  Microseconds last_yield_{};
  int keys_taken_ = 0;
  Microseconds last_key_at_{};
};

WebHost::WebHost() : impl_(std::make_unique<Impl>()) {}
WebHost::~WebHost() = default;

void WebHost::Attach(Machine& machine) {
  impl_->Attach(machine);
}
void WebHost::WaitForStart() {
  impl_->WaitForStart();
}
void WebHost::RunUntil(Microseconds until) {
  impl_->Wait(until, false);
}
void WebHost::PollInput() {
  impl_->PollInput();
}
void WebHost::WaitForKey(std::optional<Microseconds> until) {
  impl_->Wait(until.value_or(kForever), true);
}
void WebHost::QueueTone(const Tone& tone) {
  impl_->QueueTone(tone);
}
void WebHost::ShowStatus(std::string_view status) {
  jubilora_page_status(std::string(status).c_str());
  // A greeting disk made or a printout kept is written back to the browser's storage at once.
  KeepPageStorage();
}
void WebHost::Shutdown() {
  impl_->Shutdown();
}

namespace {

// Collects a printout's bytes and hands them to the page when it is over, with a picture of
// each page; the page offers them as downloads named as a printer folder would name them.
class WebPrinter : public PrinterDestination {
 public:
  PrinterStatus Send(std::uint8_t byte) override {
    printing_ = true;
    bytes_.push_back(byte);
    return {};
  }

  void EndPrintout(const PrintoutEnd& end) override {
    if (!printing_) return;
    printing_ = false;
    std::vector<std::uint8_t> bytes;
    bytes.swap(bytes_);
    char number[16];
    std::snprintf(number, sizeof number, "PRINT%03d", ++printouts_);
    const bool stopped = !end.stopped_because.empty();
    const std::string stem = std::string(number) + (stopped ? "-stopped" : "");
    jubilora_page_printout(stem.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    const std::vector<PrintedPage> printed = InterpretPrintout(bytes);
    for (std::size_t i = 0; i < printed.size(); ++i) {
      PagePicture page = RenderPage(printed[i]);
      // A card's pictures get the same light fold guides as the native program's.
      const std::optional<CardFolds> folds = FindCardFolds(printed[i], PaperSize::kLetter);
      if (end.card && folds) DrawFoldGuides(page, *folds);
      const std::string name = stem + (i == 0 ? "" : "-" + std::to_string(i + 1)) + ".PNG";
      jubilora_page_printed_page(name.c_str(), page.grey.data(), page.width, page.height,
                                 page.upright_rotation, page.paper == PaperSize::kA4 ? 1 : 0);
    }
    const std::string status =
        stopped ? "Printout stopped (" + end.stopped_because + "): " + stem + ".PRN downloaded"
                : "Printed: " + stem + ".PRN downloaded";
    jubilora_page_printout_done(status.c_str());
  }

 private:
  std::vector<std::uint8_t> bytes_;
  bool printing_ = false;
  int printouts_ = 0;
};

}  // namespace

std::unique_ptr<PrinterDestination> MakeWebPrinter() {
  return std::make_unique<WebPrinter>();
}

void KeepPageStorage() {
  jubilora_page_keep_storage();
}

std::string PageRecipient() {
  std::array<char, 64> buffer{};
  const int length = jubilora_page_recipient(buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
}

void TellPageGreetingDiskMade(const std::string& name, const std::string& age) {
  jubilora_page_greeting_disk_made(name.c_str(), age.c_str());
}

void TellPageProgramEnded(int status) {
  jubilora_page_ended(status);
}

}  // namespace jubilora
