#pragma once

#include <string>

#include "platform/screen.h"

namespace jubilora::test {

// Compares the screen, as the monitor shows it, with a kept PNG fixture (a path under the
// fixtures folder); JUBILORA_UPDATE_FIXTURES=1 writes the fixture anew. Returns what differs,
// or nothing.
std::string CompareScreenWithFixture(const Screen& screen, const std::string& fixture);

}  // namespace jubilora::test
