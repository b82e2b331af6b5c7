#pragma once

#include <memory>
#include <string>

#include "platform/media/SoundChannel.h"

namespace platform {

// A playable library sound, made from its SoundClass. Each play goes through
// the current backend (Sounds::current()) and, like every play, never throws.
class Sound {
 public:
  explicit Sound(std::string name) : name_(std::move(name)) {}

  // Starts the sound at `volume`, played `loops` times in a row. The handle
  // is never null.
  std::shared_ptr<SoundChannel> play(double volume = 1, int loops = 1) const;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace platform
