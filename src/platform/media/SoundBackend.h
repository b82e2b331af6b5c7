#pragma once

#include <memory>
#include <string_view>

#include "platform/media/SoundChannel.h"

namespace platform {

// Plays library sounds by name. A name the library does not have, or a file
// that does not decode, plays silence: the returned channel behaves like a
// playing sound that makes no noise, and the backend logs the name once.
// Playing never throws.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;

  // Starts `name` at `volume`, played `loops` times in a row (1 or less:
  // once). The handle is never null.
  virtual std::shared_ptr<SoundChannel> play(std::string_view name, double volume, int loops) = 0;

  // Ambient playback: the app's sound mixes with other apps' and follows the
  // device's silent switch. The desktop mixes anyway; backends note it.
  virtual void setAmbientMode() = 0;
};

// Clamps a volume to 0..1.
inline double clampVolume(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace platform
