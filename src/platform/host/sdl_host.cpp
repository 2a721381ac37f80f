/*
 * Provides a host factory that ignores its options and returns nullptr.
 */
#include "platform/host/sdl_host.h"

namespace jubilora {

std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions&) { return nullptr; }

}  // namespace jubilora
