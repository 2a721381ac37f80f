#pragma once

#include <memory>
#include <string>

#include "adapters/posix_folder_store.h"
#include "machine/host.h"
#include "machine/printer.h"

namespace jubilora {

// The page in a browser: the screen drawn on the page's canvas, keys from the page, time from the
// page's clock and the tones played by the page's audio. Waits hand the browser back its thread
// until the page's clock reaches them or a key arrives.
class WebHost : public Host {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void Attach(Machine& machine) override;
  void RunUntil(Microseconds until) override;
  void PollInput() override;
  void WaitForKey(std::optional<Microseconds> until) override;
  void QueueTone(const Tone& tone) override;
  void ShowStatus(std::string_view status) override;
  void Shutdown() override;
  // The page's own file system: the disk built in, and drive B: in the browser's storage.
  FolderStore& Folders() override { return folders_; }

  // Shows the first picture and waits for the click or key that lets the page make sound.
  void WaitForStart();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  PosixFolderStore folders_;
};

// The printer of the page: every printout is offered to the page as a download of its printer
// bytes and a picture of each page, which the page can also send to paper.
std::unique_ptr<PrinterDestination> MakeWebPrinter();

// The drives' folders the page keeps in the browser's storage are written back to it.
void KeepPageStorage();

// The recipient the page was made for ("NAME,AGE"), or empty for the whole program.
std::string PageRecipient();

// The page learns that a greeting disk has been made for this recipient, so that it can offer
// what sends the greeting on.
void TellPageGreetingDiskMade(const std::string& name, const std::string& age);

// The page learns that the program has ended, with its exit status.
void TellPageProgramEnded(int status);

}  // namespace jubilora
