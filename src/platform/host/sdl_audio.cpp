/*
 * Stores the mute flag and volume; Queue and Sync do nothing, so no tone is played.
 */
#include "platform/host/sdl_audio.h"

namespace jubilora {

SdlAudio::SdlAudio(bool mute, int volume_percent) : mute_(mute), volume_percent_(volume_percent) {}
SdlAudio::~SdlAudio() = default;
bool SdlAudio::Open() { return !mute_ && volume_percent_ < 0; }
void SdlAudio::Queue(const Tone&) {}
void SdlAudio::Sync(Microseconds) {}

}  // namespace jubilora
