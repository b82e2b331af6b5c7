#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/SoundBackend.h"

namespace platform {

// A backend for tests: plays nothing and keeps every sound started, with its
// volume, its loop count and every later volume change and stop.
class RecordingSoundBackend final : public SoundBackend {
 public:
  class Channel final : public SoundChannel {
   public:
    explicit Channel(double volume) { volumes_.push_back(clampVolume(volume)); }
    void setVolume(double volume) override { volumes_.push_back(clampVolume(volume)); }
    double volume() const override { return volumes_.back(); }
    void stop() override { stopped_ = true; }
    bool playing() const override { return !stopped_; }

    // The starting volume, then each volume set, in order.
    const std::vector<double>& volumes() const { return volumes_; }
    bool stopped() const { return stopped_; }

   private:
    std::vector<double> volumes_;
    bool stopped_ = false;
  };

  struct Play {
    std::string name;
    double volume;
    int loops;
    std::shared_ptr<Channel> channel;
  };

  std::shared_ptr<SoundChannel> play(std::string_view name, double volume, int loops) override;
  void setAmbientMode() override { ambient_ = true; }

  const std::vector<Play>& plays() const { return plays_; }
  // The names played, in order.
  std::vector<std::string> names() const;
  bool ambient() const { return ambient_; }
  void clear() { plays_.clear(); }

 private:
  std::vector<Play> plays_;
  bool ambient_ = false;
};

}  // namespace platform
