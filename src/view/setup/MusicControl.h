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
};

}  // namespace qwd
