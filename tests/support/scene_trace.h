#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "show/scene_observer.h"

namespace jubilora::test {

// Keeps every script step of the show as a line of `lines`.
class SceneTrace : public SceneObserver {
 public:
  explicit SceneTrace(std::vector<std::string>& lines) : lines_(lines) {}
  void ScriptStep(std::string_view step) override { lines_.emplace_back(step); }

 private:
  std::vector<std::string>& lines_;
};

}  // namespace jubilora::test
