// A file written whole: nothing stands under its name (nor, where the file system allows, under
// any name) until it is complete; then it replaces what was there, or claims a free name.
#include "adapters/staged_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

void Put(const StagedFile& file, std::string_view text) {
  ASSERT_EQ(::write(file.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(StagedFile, TheOldFileStandsAloneUntilTheNewOneIsComplete) {
  test::TempFolder temp;
  const fs::path target = temp.Write("greeting.gif", "old");
  StagedFile file(target);
  Put(file, "new");
  EXPECT_EQ(Names(temp.path()), std::set<std::string>{"greeting.gif"});
  EXPECT_EQ(test::ReadFileBytes(target), "old");
  EXPECT_TRUE(file.Complete());
  EXPECT_EQ(Names(temp.path()), std::set<std::string>{"greeting.gif"});
  EXPECT_EQ(test::ReadFileBytes(target), "new");
}

TEST(StagedFile, AFileGivenUpLeavesNothing) {
  test::TempFolder temp;
  {
    StagedFile file(temp.path() / "PRINT001.PDF", StagedFile::Naming::kNew);
    Put(file, "half a printout");
  }
  EXPECT_TRUE(Names(temp.path()).empty());
}

struct ClaimCase {
  const char* name;
  bool link_dangles;  // the name is a link to nowhere rather than a file
};

class ClaimedName : public ::testing::TestWithParam<ClaimCase> {};
void PrintTo(const ClaimCase& c, std::ostream* os) {
  *os << c.name;
}

// A name something has already is never written over or through, and no file is left for it.
TEST_P(ClaimedName, IsNotTaken) {
  test::TempFolder temp;
  const fs::path name = temp.path() / "PRINT001.PRN";
  const fs::path elsewhere = temp.path() / "elsewhere";
  if (GetParam().link_dangles) {
    fs::create_symlink(elsewhere, name);
  } else {
    temp.Write("PRINT001.PRN", "an older printout");
  }
  StagedFile file(name, StagedFile::Naming::kNew);
  Put(file, "new");
  EXPECT_FALSE(file.Complete());
  EXPECT_FALSE(fs::exists(elsewhere));
  if (!GetParam().link_dangles) {
    EXPECT_EQ(test::ReadFileBytes(name), "an older printout");
  }
  EXPECT_EQ(Names(temp.path()), std::set<std::string>{"PRINT001.PRN"});

  StagedFile next(temp.path() / "PRINT002.PRN", StagedFile::Naming::kNew);
  Put(next, "new");
  EXPECT_TRUE(next.Complete());
  EXPECT_EQ(test::ReadFileBytes(temp.path() / "PRINT002.PRN"), "new");
}

INSTANTIATE_TEST_SUITE_P(Table, ClaimedName,
                         ::testing::Values(ClaimCase{"File", false},
                                           ClaimCase{"DanglingLink", true}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace jubilora
