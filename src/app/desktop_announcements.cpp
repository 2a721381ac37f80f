/*
 * Tells the user about finished printouts and greeting disks. Both ways always go to the program's
 * own output first and then, when a DesktopNotifications is given, to the desktop as a notice with
 * a button that opens the result.
 */
#include "app/desktop_announcements.h"

#include <iostream>
#include <mutex>

#include "app/greeting_page.h"
#include "app/home_folders.h"
#include "machine/announcement.h"

namespace jubilora {

FolderPrinter::Announcer PrintoutAnnouncer(Host& host, DesktopNotifications* notifications) {
  // The announcer keeps a reference to the host and the bare pointer, so both must outlive it.
  return [&host, notifications](const Announcement& announcement) {
    Announce(host, announcement);
    if (notifications == nullptr || announcement.headline.empty()) return;
    notifications->Show({.summary = announcement.headline,
                         .body = "in " + ShownPath(announcement.to_open.parent_path()),
                         .action_label = "Open",
                         .to_open = announcement.to_open});
  };
}

DesktopNotice GreetingDiskNotice(const GreetingVideos::Finished& finished, bool has_page) {
  std::string files;
  // The body names only what is there. With a page but a failed video it reads: page name, folder,
  // then the missing video's name and the trouble; with neither file a general phrase stands in.
  if (has_page) files = kGreetingPageName;
  if (!finished.trouble) files += (files.empty() ? "" : " and ") + std::string(kGreetingVideoName);
  std::string body = files.empty() ? "the greeting disk's files" : files;
  body += " in " + ShownPath(finished.folder);
  if (finished.trouble)
    body += "; no " + std::string(kGreetingVideoName) + ": " + *finished.trouble;
  return {.summary = "Greeting disk for " + finished.name + " is ready",
          .body = body,
          .action_label = "Open folder",
          .to_open = finished.folder};
}

void AnnounceGreetingDisk(const GreetingVideos::Finished& finished,
                          DesktopNotifications* notifications) {
  std::error_code ignored;
  const bool has_page = std::filesystem::exists(finished.folder / kGreetingPageName, ignored);
  const DesktopNotice notice = GreetingDiskNotice(finished, has_page);
  {
    // Lines from the export's thread, whole beside the program's own.
    static std::mutex terminal;
    const std::lock_guard lock(terminal);
    (finished.trouble ? std::cerr : std::cout)
        << "jubilora: " << notice.summary << ": " << notice.body << "\n"
        << std::flush;
  }
  // Shown after the lock is released, so a slow desktop does not hold up another thread's line.
  if (notifications != nullptr) notifications->Show(notice);
}

}  // namespace jubilora
