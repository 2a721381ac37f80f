#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/announcement.h"
#include "machine/clock.h"
#include "machine/drives.h"
#include "machine/files.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/printer.h"
#include "machine/reference_pc.h"
#include "machine/screen.h"
#include "machine/time_types.h"

namespace jubilora {

struct MachineOptions {
  // What one loop unit of the program's pauses costs on the virtual clock.
  Microseconds loop_unit = kDefaultLoopUnit;
  // What the speed measurement's counting iterations cost.
  Microseconds measuring_loop_time = kReferenceMeasuringTime;
  // Time of day at start, in seconds after midnight.
  int time_of_day_start = 12 * 3600;
  // None: the machine has no printer port.
  std::unique_ptr<PrinterDestination> printer;
  // Gives a greeting disk just made in a folder the page that plays it in a browser, for the
  // recipient's name and age; none: no page is made. Raises DeviceError when the page cannot be
  // written.
  std::function<void(const std::filesystem::path& folder, const std::string& name,
                     const std::string& age)>
      greeting_page;
  // Takes away the page of the greeting disk a folder held before, as a new one is begun there;
  // raises DeviceError when it cannot.
  std::function<void(const std::filesystem::path& folder)> void_greeting_page;
};

// The PC the program runs on: screen, keyboard, clock, music, drives, files and printer,
// reached through one host. It knows nothing of greetings.
class Machine {
 public:
  Machine(Host& host, MachineOptions options);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();

  Host& host() { return host_; }
  Screen& screen() { return screen_; }
  KeyBuffer& keys() { return keys_; }
  VirtualClock& clock() { return clock_; }
  Drives& drives() { return drives_; }
  FileChannels& files() { return files_; }
  SystemFiles& system_files() { return system_files_; }
  PrinterPort& printer() { return printer_; }
  MusicService& music() { return music_; }
  Microseconds loop_unit() const { return loop_unit_; }

  // Keyboard: a key at once or nothing; or wait for one (forever, or until a deadline).
  Key PollKey();
  Key WaitKey();
  Key WaitKeyUntil(Microseconds deadline);

  // Time passing while the program is busy.
  void Spend(Microseconds duration);
  void SpendLoopUnits(std::int64_t units);
  // The speed measurement's counting loop: modelled time that nobody waits for.
  void RunMeasuringLoop(int iterations);
  std::string TimeOfDay() const { return clock_.TimeOfDay(); }
  double RandomNumber() { return random_.Next(); }

  // Tells the user, beside the program's screens, what has just happened.
  void Announce(const Announcement& announcement) { jubilora::Announce(host_, announcement); }

  // A greeting disk has been made in `folder` for this recipient.
  void MadeGreetingDisk(const std::filesystem::path& folder, const std::string& name,
                        const std::string& age) {
    if (greeting_page_) greeting_page_(folder, name, age);
  }
  // A greeting disk is begun on the diskette in `drive`: whatever page it had is no longer its
  // own. A write-protected diskette raises Permission Denied, as any change to it does.
  void BeginGreetingDisk(char drive);

  void PlayMusic(std::string_view music) { music_.Play(music); }
  void Beep() { music_.Beep(); }

  // Closes all files, restores the screen mode found at start and ends the program.
  [[noreturn]] void EndProgram();
  // The same, for a program ended by an error or from outside: nothing is raised.
  void Shutdown();

 private:
  Host& host_;
  Microseconds loop_unit_;
  Microseconds measuring_loop_time_;
  Screen screen_;
  KeyBuffer keys_;
  VirtualClock clock_;
  RandomNumbers random_;
  Drives drives_;
  PrinterPort printer_;
  FileChannels files_;
  SystemFiles system_files_;
  MusicService music_;
  std::function<void(const std::filesystem::path&, const std::string&, const std::string&)>
      greeting_page_;
  std::function<void(const std::filesystem::path&)> void_greeting_page_;
  int start_mode_;
  bool shut_down_ = false;
};

}  // namespace jubilora
