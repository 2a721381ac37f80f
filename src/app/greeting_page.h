#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace jubilora {

class Host;

// The greeting page: the browser build's GREETING.HTM, which plays a greeting disk's greeting
// once in any browser. Its template holds this marker where the recipient goes; a page made for
// a recipient holds "NAME,AGE" there instead. The name alone goes wherever the page shows it
// before it plays (its title, its link preview, the words before the tap).
inline constexpr std::string_view kGreetingPageMarker = "{{JUBILORA RECIPIENT: NAME,AGE}}";
inline constexpr std::string_view kGreetingPageNameMarker = "{{JUBILORA RECIPIENT NAME}}";
inline constexpr const char* kGreetingPageName = "GREETING.HTM";

class GreetingPageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The page's file cannot be made at all (no such folder, a link in its place).
class GreetingPageTargetError : public GreetingPageError {
 public:
  using GreetingPageError::GreetingPageError;
};

// Where the template lies: beside the program disk, in the build folder and once installed.
std::filesystem::path GreetingPageTemplate(const std::filesystem::path& program_disk);

// The page for one recipient, held to the recipient's rule (RecipientOf): only capitals and
// digits ever go into the page. Raises GreetingPageError for details the rule refuses or a
// template without the marker.
std::string FillGreetingPage(std::string_view page_template, std::string_view name,
                             std::string_view age);

// Writes the page for a recipient to `target` from the template file: under a hidden name first,
// named only when it is whole. Raises GreetingPageError with the reason when it cannot.
void WriteGreetingPage(const std::filesystem::path& page_template,
                       const std::filesystem::path& target, std::string_view name,
                       std::string_view age);

// What the disk maker calls once it has made a greeting disk: writes GREETING.HTM beside the
// disk's files from the template beside `program_disk`. Without a template it says on standard
// error that no page was written; a page that cannot be written is said so too, and raised as a
// DeviceError, so the disk is not reported made.
std::function<void(const std::filesystem::path&, const std::string&, const std::string&)>
GreetingPageWriter(std::filesystem::path program_disk, Host& host);

// What the disk maker calls as it begins a greeting disk in a folder: removes the GREETING.HTM
// of the disk the folder held before. Raises DeviceError when it is there and cannot be removed.
std::function<void(const std::filesystem::path&)> GreetingPageVoider();

}  // namespace jubilora
