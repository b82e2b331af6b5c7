#pragma once

#include "platform/media/SoundBackend.h"

namespace platform {

// A channel that makes no sound: it keeps its volume and plays until stopped.
class SilentChannel final : public SoundChannel {
 public:
  explicit SilentChannel(double volume) : volume_(clampVolume(volume)) {}
  void setVolume(double volume) override { volume_ = clampVolume(volume); }
  double volume() const override { return volume_; }
  void stop() override { playing_ = false; }
  bool playing() const override { return playing_; }

 private:
  double volume_;
  bool playing_ = true;
};

}  // namespace platform
