#pragma once

#include <functional>

#include "machine/device_error.h"

namespace jubilora::test {

// The number of the DeviceError a call raises, or 0 when it raises none.
inline int ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const DeviceError& error) {
    return error.number();
  }
  return 0;
}

}  // namespace jubilora::test
