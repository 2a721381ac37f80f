#pragma once

#include <string_view>

namespace jubilora {

// Watches the show's script steps, one line a step ("draw 2 at 61,40 clip 0,0,0,0"), so a scene
// can be checked step by step against its script. The show builds no line while none watches.
class SceneObserver {
 public:
  virtual ~SceneObserver() = default;
  virtual void ScriptStep(std::string_view step) = 0;
};

}  // namespace jubilora
