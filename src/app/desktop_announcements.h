#pragma once

#include "adapters/desktop_notifications.h"
#include "adapters/folder_printer.h"
#include "app/greeting_video.h"

namespace jubilora {

class Host;

// What a printout kept in a folder tells: the terminal and the window's title as always, and a
// desktop notice with "Open" for its document when `notifications` is there.
FolderPrinter::Announcer PrintoutAnnouncer(Host& host, DesktopNotifications* notifications);

// The notice of a greeting disk whose video export has ended: what the folder holds for the
// recipient, on the terminal and, when `notifications` is there, on the desktop with
// "Open folder". Safe from any thread.
void AnnounceGreetingDisk(const GreetingVideos::Finished& finished,
                          DesktopNotifications* notifications);

// The notice itself.
DesktopNotice GreetingDiskNotice(const GreetingVideos::Finished& finished, bool has_page);

}  // namespace jubilora
