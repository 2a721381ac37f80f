/*
 * Both calls return at once and leave the machine untouched.
 */
#include "platform/music.h"

#include "platform/machine.h"

namespace jubilora {

void MusicService::Play(std::string_view) { (void)machine_; }

void MusicService::Beep() {}

}  // namespace jubilora
