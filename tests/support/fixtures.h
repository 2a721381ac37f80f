#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jubilora::test {

// A kept fixture's path, given relative to the fixtures folder.
std::filesystem::path FixturePath(const std::string& fixture);

// True when the run is to write its fixtures anew (JUBILORA_UPDATE_FIXTURES=1) instead of
// comparing with them.
bool UpdatingFixtures();

// Compares a trace with a kept text fixture, line by line; when updating, writes the fixture
// instead. Returns the first difference, or nothing.
std::string CompareWithFixture(const std::vector<std::string>& trace, const std::string& fixture);

}  // namespace jubilora::test
