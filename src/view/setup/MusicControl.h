#pragma once

#include <string_view>

namespace qwd {

// The shell's music channel as pages use it (`Game` implements it).
class MusicControl {
 public:
  virtual ~MusicControl() = default;
  // Stops the music and plays `name` in its place.
  virtual void changeSound(std::string_view name) = 0;
  virtual void playSound(std::string_view name) = 0;
  virtual void stopSound() = 0;
  // Starts `name` in place of the music, rising from silence to `maxVolume`
  // (a shell without fades starts it at once).
  virtual void setUpSoundByName(std::string_view name, double maxVolume) {
    (void)maxVolume;
    changeSound(name);
  }
};

}  // namespace qwd
