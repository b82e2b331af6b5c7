#pragma once

namespace platform {

// A sound that was started. Dropping the handle leaves the sound playing
// (effects are fire-and-forget); `stop` ends it. Volumes run from 0 (silent)
// to 1 (full); a volume at or below 0 is silent.
class SoundChannel {
 public:
  virtual ~SoundChannel() = default;

  // Sets the volume, clamped to 0..1, from now on.
  virtual void setVolume(double volume) = 0;
  virtual double volume() const = 0;
  // Ends the sound; later calls do nothing.
  virtual void stop() = 0;
  // False once stopped or played to its end.
  virtual bool playing() const = 0;
};

}  // namespace platform
