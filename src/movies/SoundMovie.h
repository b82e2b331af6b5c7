#pragma once

#include <memory>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/core/Value.h"
#include "platform/display/MovieClip.h"
#include "platform/media/SoundChannel.h"

namespace qwd {

// A library movie whose timeline plays its own sounds. It plays a sound only
// when the host has copied the effects switch into `se` (truthy means on),
// once at volume 0.8, on the platform's sound output rather than through the
// client's sound service. Unless the movie lets its sounds play out, every
// sound it started stops when the movie is taken off its parent or
// destroyed; whatever a subclass ends in `movieRemoved` ends then either way.
class SoundMovie : public platform::MovieClip {
 public:
  static constexpr double kVolume = 0.8;

  // `soundsPlayOut`: the sounds go on after the movie is removed.
  explicit SoundMovie(std::shared_ptr<const platform::Symbol> symbol, bool soundsPlayOut = false);
  ~SoundMovie() override;

  // The effects switch, set by the host before playing.
  platform::Value se;

 protected:
  // Starts the library sound `name` when `se` is on.
  void playSe(const char* name);
  // Runs when the movie has been taken off its parent, after its sounds have stopped.
  virtual void movieRemoved() {}

 private:
  void stopSounds();

  bool soundsPlayOut_;
  std::vector<std::shared_ptr<platform::SoundChannel>> channels_;
  platform::Subscription removed_;
};

}  // namespace qwd
