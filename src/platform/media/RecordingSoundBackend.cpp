/*
 * Logs each started sound in order instead of playing it.
 */
#include "platform/media/RecordingSoundBackend.h"

namespace platform {

std::shared_ptr<SoundChannel> RecordingSoundBackend::play(std::string_view name, double volume, int loops) {
  auto channel = std::make_shared<Channel>(volume);
  // Shares the channel with the caller, so its later volume changes and stop show here.
  plays_.push_back({std::string(name), clampVolume(volume), loops, channel});
  return channel;
}

std::vector<std::string> RecordingSoundBackend::names() const {
  std::vector<std::string> out;
  for (const auto& p : plays_) out.push_back(p.name);
  return out;
}

}  // namespace platform
