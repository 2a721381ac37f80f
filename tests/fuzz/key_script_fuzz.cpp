// Feeds any bytes to the key script reader. A script is either refused with a KeyScriptError or
// read into actions whose waits stay within the script limit, so the headless host's clock
// cannot overflow however the waits add up.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosts/shared/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    jubilora::Microseconds total{};
    for (const jubilora::ScriptAction& action : jubilora::ParseKeyScript(text)) {
      if (action.wait_before < jubilora::Microseconds{} ||
          action.wait_before > jubilora::kLongestScriptTime - total) {
        std::abort();
      }
      total += action.wait_before;
      if (action.kind == jubilora::ScriptAction::Kind::kKey && !action.key) std::abort();
    }
  } catch (const jubilora::KeyScriptError&) {
  }
  return 0;
}
