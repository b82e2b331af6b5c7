/*
 * Looks up the current backend at each play, so a Sound is not tied to the Scope it was made in.
 */
#include "platform/media/Sound.h"

#include "platform/media/Sounds.h"

namespace platform {

std::shared_ptr<SoundChannel> Sound::play(double volume, int loops) const {
  return Sounds::current().play(name_, volume, loops);
}

}  // namespace platform
