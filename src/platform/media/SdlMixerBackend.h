#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/media/SoundBackend.h"
#include "platform/media/SoundLibrary.h"

struct Mix_Chunk;

namespace platform {

// Plays library sounds through SDL2_mixer. Every sound, music included, is
// decoded whole on its first play and kept; each play takes a mixer channel
// of its own, so several loops (the shell's music and a page's) can run at
// once. Without an audio device the backend says so in one line and plays
// silence; a missing or undecodable file plays silence and is logged once.
class SdlMixerBackend final : public SoundBackend {
 public:
  explicit SdlMixerBackend(SoundLibrary library);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::shared_ptr<SoundChannel> play(std::string_view name, double volume, int loops) override;
  void setAmbientMode() override {}

  // Whether an audio device is open (false: everything plays silence).
  bool open() const { return open_; }

  struct Mixer;

 private:
  Mix_Chunk* chunk(std::string_view name);

  SoundLibrary library_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: known not to decode
  std::shared_ptr<Mixer> mixer_;
};

}  // namespace platform
