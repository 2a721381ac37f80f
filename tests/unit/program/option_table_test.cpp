/*
 * Holds the option table, the command line parser, the --help text and the parser's error messages
 * to one another. Most tests walk the program's own tables and feed each entry to the parser or
 * look it up in the help, so a new entry is covered without a change here. The wording of errors,
 * the choice of an export format by file name and the line wrapping are checked against
 * written-out cases instead. No test runs the program or touches a file; a refused command line is
 * seen as a CommandLineError.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/export_formats.h"
#include "app/help_text.h"
#include "app/host_kinds.h"
#include "app/option_table.h"
#include "app/printer_destinations.h"
#include "support/case_names.h"

namespace jubilora {
namespace {

// The pointers reach into the groups themselves, so they hold only while the storage behind
// OptionGroups() lasts.
std::vector<const Option*> AllOptions() {
  std::vector<const Option*> options;
  for (const OptionGroup& group : OptionGroups()) {
    for (const Option& option : group.options) options.push_back(&option);
  }
  return options;
}

// Line ends are dropped and empty lines inside the text are kept; a newline at the very end adds
// no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Every option of the table is taken by the parser under its name and listed by --help with the
// value it takes, so one cannot be added to one and not the other.
TEST(OptionTable, EveryOptionIsParsedAndListed) {
  const std::string usage = UsageText();
  std::set<std::string_view> names;
  for (const Option* option : AllOptions()) {
    EXPECT_TRUE(names.insert(option->name).second) << option->name << " is in the table twice";
    std::string listed = "  " + std::string(option->name);
    if (!option->value.empty()) listed += " " + std::string(option->value);
    // The space after the entry keeps a name from being found as the beginning of a longer one: "
    // --export" alone would also match the line of --export-size.
    EXPECT_NE(usage.find(listed + " "), std::string::npos) << listed;

    const std::string name(option->name);
    if (option->value.empty()) {
      // An option without a value must be taken bare and refused with one attached, even through
      // "=".
      EXPECT_NO_THROW(ParseCommandLine({name})) << name;
      EXPECT_THROW(ParseCommandLine({name + "=1"}), CommandLineError) << name;
    } else {
      // Caught by hand instead of with EXPECT_THROW because the message is compared too.
      // ADD_FAILURE does not throw, so the loop goes on to the other options.
      try {
        ParseCommandLine({name});
        ADD_FAILURE() << name << " was taken without its value";
      } catch (const CommandLineError& error) {
        EXPECT_EQ(std::string(error.what()), name + " needs a value");
      }
    }
  }
}

TEST(OptionTable, HelpKeepsToItsColumns) {
  for (const std::string& line : Lines(UsageText())) {
    EXPECT_LE(line.size(), kHelpColumn + kHelpWidth) << line;
    // A line that ends before the help column has no help text beside the option. The length test
    // also keeps the index kHelpColumn inside the line.
    if (line.starts_with("  --") && line.size() > kHelpColumn) {
      EXPECT_EQ(line[kHelpColumn - 1], ' ') << line;
      EXPECT_NE(line[kHelpColumn], ' ') << line;
    }
  }
}

// The choices of --printer, --host and --export each come from a table; the help names them all
// and the parser takes every one.
TEST(OptionTable, HelpNamesEveryChoiceTheParserTakes) {
  const std::string usage = UsageText();
  for (const PrinterDestinationChoice& destination : PrinterDestinations()) {
    // Builds the argument as the help prints it, such as "folder:DIR", and then parses that same
    // text, so the placeholder serves as the value.
    std::string argument(destination.word);
    if (!destination.value.empty()) argument += ":" + std::string(destination.value);
    EXPECT_NE(usage.find(argument), std::string::npos) << argument;
    EXPECT_EQ(ParseCommandLine({"--printer", argument}).printer, destination.kind) << argument;
  }
  for (const HostChoice& host : HostChoices()) {
    // The first entry of HostChoices() is the default and must be marked so before the colon; the
    // others must have the colon right after their word.
    EXPECT_NE(usage.find(std::string(host.word) +
                         (host.kind == HostChoices()[0].kind ? " (default)" : "") + ":"),
              std::string::npos)
        << host.word;
    EXPECT_EQ(ParseCommandLine({"--host", std::string(host.word)}).host, host.kind);
  }
  EXPECT_EQ(ParseCommandLine({}).host, HostChoices()[0].kind);
  for (const ExportFormat& format : ExportFormats()) {
    EXPECT_NE(usage.find(std::string(format.ending) + " ("), std::string::npos) << format.ending;
  }
}

TEST(OptionTable, ErrorsNameEveryChoice) {
  // Gives the parser's message, or "taken" if nothing was thrown, so that a wrongly accepted
  // command line shows up as a plain text difference.
  const auto refusal = [](const std::vector<std::string>& arguments) {
    try {
      ParseCommandLine(arguments);
    } catch (const CommandLineError& error) {
      return std::string(error.what());
    }
    return std::string("taken");
  };
  EXPECT_EQ(refusal({"--printer", "lpt9"}),
            "--printer needs folder:DIR, queue:NAME, device:PATH or none, not 'lpt9'");
  EXPECT_EQ(refusal({"--host", "window"}), "--host needs sdl or headless, not 'window'");
  EXPECT_EQ(refusal({"--fps", "12"}), "--name, --age, --fps and --export-size belong to --export");
  EXPECT_EQ(ExportEndings(), ".mp4, .webm, .gif or .html");
}

struct ExportNameCase {
  std::string file;
  // Compared only when the name is taken; in the refused cases its nullopt says nothing.
  std::optional<VideoKind> video;  // for a name of the greeting page
  bool taken;
};

class ExportFormatOfName : public ::testing::TestWithParam<ExportNameCase> {};

TEST_P(ExportFormatOfName, GoesByTheEndingInAnyCase) {
  const std::optional<ExportFormat> format = ExportFormatOf(GetParam().file);
  ASSERT_EQ(format.has_value(), GetParam().taken);
  if (format) {
    EXPECT_EQ(format->video, GetParam().video);
  }
}

// Only the last ending counts, so "greeting.mp4.avi" is refused, and "mp4" without a dot is no
// ending at all.
INSTANTIATE_TEST_SUITE_P(Table, ExportFormatOfName,
                         ::testing::Values(ExportNameCase{"greeting.mp4", VideoKind::kMp4, true},
                                           ExportNameCase{"GREETING.MP4", VideoKind::kMp4, true},
                                           ExportNameCase{"a/b.webm", VideoKind::kWebm, true},
                                           ExportNameCase{"card.Gif", VideoKind::kGif, true},
                                           ExportNameCase{"page.html", std::nullopt, true},
                                           ExportNameCase{"PAGE.HTM", std::nullopt, true},
                                           ExportNameCase{"mp4", std::nullopt, false},
                                           ExportNameCase{"greeting.mp4.avi", std::nullopt, false},
                                           ExportNameCase{"greeting", std::nullopt, false}),
                         test::ByField<&ExportNameCase::file>());

// The width includes the indent, which goes before each line but the first: with width 7 and
// indent 2, "one two" fills its line exactly and "  three" fills the next. A word longer than the
// width stays whole on a line of its own.
struct WrapCase {
  const char* name;
  std::string text;
  std::size_t width;
  std::size_t indent;
  std::string wrapped;
};

class WrapTextCase : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextCase, BreaksAtSpacesWithinTheWidth) {
  EXPECT_EQ(WrapText(GetParam().text, GetParam().width, GetParam().indent), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrapTextCase,
    ::testing::Values(WrapCase{"fits", "one two", 7, 2, "one two"},
                      WrapCase{"breaks", "one two three", 7, 2, "one two\n  three"},
                      WrapCase{"new_line", "one\ntwo", 20, 1, "one\n two"},
                      WrapCase{"long_word", "a verylongword b", 4, 0, "a\nverylongword\nb"},
                      WrapCase{"empty", "", 10, 3, ""}),
    test::ByField<&WrapCase::name>());

}  // namespace
}  // namespace jubilora
