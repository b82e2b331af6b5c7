/*
 * Answers each play with a new silent channel, so callers get a working handle that reports
 * playing until stopped.
 */
#pragma once

#include <memory>

#include "platform/media/SilentChannel.h"

namespace platform {

// Plays nothing; for headless runs.
class SilentSoundBackend final : public SoundBackend {
 public:
  std::shared_ptr<SoundChannel> play(std::string_view, double volume, int) override {
    return std::make_shared<SilentChannel>(volume);
  }
  void setAmbientMode() override {}
};

}  // namespace platform
