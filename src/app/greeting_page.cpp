#include "app/greeting_page.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <string>

#include "adapters/regular_file.h"
#include "adapters/staged_file.h"
#include "machine/announcement.h"
#include "ui/details_form.h"

namespace jubilora {
namespace {

// Whether `text` is what the details form's field takes as it stands.
bool FitsField(std::string_view text, DetailsField field) {
  const std::optional<std::string> typed =
      TypedFieldText(text, field.max_length, field.field_class);
  return typed && *typed == text;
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
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

void WriteWhole(int fd, std::string_view text, const std::filesystem::path& target) {
  while (!text.empty()) {
    const ssize_t put = write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      throw GreetingPageError("cannot write " + target.string() + ": " + OpenErrorText(errno));
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace

std::filesystem::path GreetingPageTemplate(const std::filesystem::path& program_disk) {
  return program_disk.parent_path() / kGreetingPageName;
}

std::string FillGreetingPage(std::string_view page_template, std::string_view name,
                             std::string_view age) {
  if (name.empty() || !FitsField(name, kNameField)) {
    throw GreetingPageError("the name '" + std::string(name) +
                            "' is not capital letters, at most " + std::to_string(kLongestName));
  }
  if (!FitsField(age, kAgeField)) {
    throw GreetingPageError("the age '" + std::string(age) + "' is not at most " +
                            std::to_string(kLongestAge) + " digits");
  }
  const std::size_t at = page_template.find(kGreetingPageMarker);
  if (at == std::string_view::npos) {
    throw GreetingPageError("the greeting page template has no place for the recipient");
  }
  std::string page(page_template.substr(0, at));
  page += name;
  page += ',';
  page += age;
  page += page_template.substr(at + kGreetingPageMarker.size());
  return page;
}

void WriteGreetingPage(const std::filesystem::path& page_template,
                       const std::filesystem::path& target, std::string_view name,
                       std::string_view age) {
  const std::string page = FillGreetingPage(ReadWhole(page_template), name, age);
  try {
    StagedFile file(target);
    WriteWhole(file.fd(), page, target);
    file.Complete();
  } catch (const StagedFileError& error) {
    throw GreetingPageError(error.what());
  }
}

std::function<void(const std::filesystem::path&, const std::string&, const std::string&)>
GreetingPageWriter(std::filesystem::path program_disk, Host& host) {
  return [program_disk = std::move(program_disk), &host](
             const std::filesystem::path& folder, const std::string& name, const std::string& age) {
    const std::filesystem::path page_template = GreetingPageTemplate(program_disk);
    const std::filesystem::path target = folder / kGreetingPageName;
    std::error_code ignored;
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
                      .trouble = true});
    }
  };
}

bool IsGreetingPageName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".html" || extension == ".htm";
}

}  // namespace jubilora
