/*
 * Starts timeline sounds and keeps their channels so that removal or destruction can stop them.
 */
#include "movies/SoundMovie.h"

#include "platform/media/Sound.h"

namespace qwd {

SoundMovie::SoundMovie(std::shared_ptr<const platform::Symbol> symbol, bool soundsPlayOut)
    : platform::MovieClip(std::move(symbol)), soundsPlayOut_(soundsPlayOut) {
  removed_ = addEventListener(platform::Event::REMOVED, [this](platform::Event& e) {
    // "removed" bubbles up from every child taken off inside the movie too.
    if (e.target() != this) return;
    stopSounds();
    movieRemoved();
  });
}

// Covers a movie destroyed without having been removed; `movieRemoved` does not run on this path.
SoundMovie::~SoundMovie() { stopSounds(); }

void SoundMovie::playSe(const char* name) {
  if (!se.truthy()) return;
  // Finished channels are dropped first, so repeated sounds do not pile up in the list.
  std::erase_if(channels_, [](const auto& c) { return !c->playing(); });
  channels_.push_back(platform::Sound(name).play(kVolume, 1));
}

void SoundMovie::stopSounds() {
  if (!soundsPlayOut_)
    for (const auto& c : channels_) c->stop();
  channels_.clear();
}

}  // namespace qwd
