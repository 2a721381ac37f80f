/*
 * Puts a recipient's name and age into an HTML template and stores the result as GREETING.HTM in a
 * greeting disk's folder. FillGreetingPage checks the details and fills the markers in memory;
 * WriteGreetingPage adds the reading of the template and the staged output file.
 * GreetingPageWriter and GreetingPageVoider wrap writing and removal as callbacks for the disk
 * maker. Failures travel as GreetingPageError up to the writer's callback, which announces them
 * and raises a DeviceError instead.
 */
#include "app/greeting_page.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <string>

#include "adapters/posix_folder_store.h"
#include "adapters/regular_file.h"
#include "adapters/staged_file.h"
#include "adapters/write_all.h"
#include "machine/announcement.h"
#include "machine/device_error.h"
#include "ui/recipient_rule.h"

namespace jubilora {
namespace {

// The name as text of the page: only capitals pass the recipient's rule, but the page is safe
// whatever a template's caller hands it.
std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Every place of `marker` in `page` replaced by `text`.
void ReplaceAll(std::string& page, std::string_view marker, std::string_view text) {
  // The search resumes behind the inserted text, so a replacement that held the marker itself
  // would not be replaced again and the loop still ends.
  for (std::size_t at = page.find(marker); at != std::string::npos;
       at = page.find(marker, at + text.size())) {
    page.replace(at, marker.size(), text);
  }
}

std::string ReadWhole(const std::filesystem::path& path) {
  const OpenedFile opened = OpenRegularFile(path, O_RDONLY);
  if (!opened.fd) {
    throw GreetingPageError("cannot read " + path.string() + ": " + OpenErrorText(opened.error));
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(opened.fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      throw GreetingPageError("cannot read " + path.string() + ": " + OpenErrorText(errno));
    }
    // A read may bring fewer bytes than the buffer holds, so only `got` bytes are kept; a result
    // of zero, not a short read, marks the end of the file.
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

void WriteWhole(int fd, std::string_view text, const std::filesystem::path& target) {
  const WriteAllResult put = WriteAll(fd, std::as_bytes(std::span(text)));
  if (put.error != 0) {
    throw GreetingPageError("cannot write " + target.string() + ": " + OpenErrorText(put.error));
  }
}

}  // namespace

std::filesystem::path GreetingPageTemplate(const std::filesystem::path& program_disk) {
  // For a disk folder /opt/show/disk this gives /opt/show/GREETING.HTM. A trailing slash would
  // make parent_path the disk folder itself.
  return program_disk.parent_path() / kGreetingPageName;
}

std::string FillGreetingPage(std::string_view page_template, std::string_view name,
                             std::string_view age) {
  GreetingDetails recipient;
  try {
    // The details are checked before the template is looked at, so a refused name is reported even
    // when the template is unusable too.
    recipient = RecipientOf(name, age);
  } catch (const RecipientRefused& refused) {
    throw GreetingPageError(std::string(refused.field() == RecipientRefused::Field::kName
                                            ? "the name '"
                                            : "the age '") +
                            refused.typed() + "' is not " + refused.what());
  }
  // Only the marker for the name and age together is required. A template without the name marker
  // passes, and ReplaceAll then changes nothing for it.
  if (page_template.find(kGreetingPageMarker) == std::string_view::npos) {
    throw GreetingPageError("the greeting page template has no place for the recipient");
  }
  std::string page(page_template);
  ReplaceAll(page, kGreetingPageNameMarker, HtmlEscaped(recipient.RecipientName));
  // For ANNA and 30 the marker becomes ANNA,30, built from what RecipientOf returned and not from
  // the arguments.
  ReplaceAll(page, kGreetingPageMarker, recipient.RecipientName + ',' + recipient.AgeText);
  return page;
}

void WriteGreetingPage(const std::filesystem::path& page_template,
                       const std::filesystem::path& target, std::string_view name,
                       std::string_view age) {
  // The whole page exists in memory before the target is touched, so an unreadable template or
  // refused details leave the target as it was.
  const std::string page = FillGreetingPage(ReadWhole(page_template), name, age);
  // The optional lets creation and use stand in separate try blocks: a file that cannot be created
  // raises GreetingPageTargetError, a later failure the plain GreetingPageError.
  std::optional<StagedFile> file;
  try {
    file.emplace(target);
  } catch (const StagedFileError& error) {
    throw GreetingPageTargetError(error.what());
  }
  try {
    WriteWhole(file->fd(), page, target);
    // This comes last because it gives the file its name; when WriteWhole throws, it is never
    // reached.
    file->Complete();
  } catch (const StagedFileError& error) {
    throw GreetingPageError(error.what());
  }
}

std::function<void(const std::filesystem::path&, const std::string&, const std::string&)>
GreetingPageWriter(std::filesystem::path program_disk, Host& host) {
  // The callback owns its copy of the path but only refers to the host, so the host must outlive
  // it.
  return [program_disk = std::move(program_disk), &host](
             const std::filesystem::path& folder, const std::string& name, const std::string& age) {
    const std::filesystem::path page_template = GreetingPageTemplate(program_disk);
    const std::filesystem::path target = folder / kGreetingPageName;
    std::error_code ignored;
    // With an error code, exists does not throw; a template that cannot be examined counts as
    // absent. The callback then returns normally and the disk still counts as made.
    if (!std::filesystem::exists(page_template, ignored)) {
      Announce(host, {.lines = {"no " + std::string(kGreetingPageName) + " written in " +
                                folder.string() + ": the greeting page template " +
                                page_template.string() + " is not there"},
                      .trouble = true});
      return;
    }
    try {
      WriteGreetingPage(page_template, target, name, age);
    } catch (const GreetingPageError& error) {
      Announce(host, {.lines = {"no " + std::string(kGreetingPageName) + " written in " +
                                folder.string() + ": " + error.what()},
                      .status = "Greeting disk made without its page",
                      .trouble = true});
      // The disk is not reported made: the program shows its copy error.
      throw DeviceError(kDeviceIoError);
    }
  };
}

std::function<void(const std::filesystem::path&)> GreetingPageVoider() {
  return [](const std::filesystem::path& folder) {
    const std::filesystem::path page = folder / kGreetingPageName;
    // A folder that holds no page is already in the wanted state, so ENOENT is no failure.
    if (::unlink(page.c_str()) != 0 && errno != ENOENT) {
      throw DeviceError(ErrorNumberForErrno(errno));
    }
  };
}

}  // namespace jubilora
