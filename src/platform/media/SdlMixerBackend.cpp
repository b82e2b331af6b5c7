#include "platform/media/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/SilentChannel.h"

namespace platform {

// The mixer's channels as the handles see them: a handle is bound to a
// channel and the generation of the play that started it, so a handle whose
// channel has since been taken by another sound changes nothing.
struct SdlMixerBackend::Mixer {
  bool open = true;
  std::vector<uint64_t> generations;
  uint64_t next = 1;
};

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

int mixVolume(double v) { return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }

class MixerChannel final : public SoundChannel {
 public:
  MixerChannel(std::weak_ptr<SdlMixerBackend::Mixer> mixer, int channel, uint64_t generation, double volume)
      : mixer_(std::move(mixer)), channel_(channel), generation_(generation), volume_(clampVolume(volume)) {}

  void setVolume(double volume) override {
    volume_ = clampVolume(volume);
    if (owned()) Mix_Volume(channel_, mixVolume(volume_));
  }
  double volume() const override { return volume_; }
  void stop() override {
    if (owned()) Mix_HaltChannel(channel_);
    stopped_ = true;
  }
  bool playing() const override { return !stopped_ && owned() && Mix_Playing(channel_) != 0; }

 private:
  bool owned() const {
    auto m = mixer_.lock();
    return m && m->open && channel_ < static_cast<int>(m->generations.size()) &&
           m->generations[channel_] == generation_;
  }

  std::weak_ptr<SdlMixerBackend::Mixer> mixer_;
  int channel_;
  uint64_t generation_;
  double volume_;
  bool stopped_ = false;
};

}  // namespace

SdlMixerBackend::SdlMixerBackend(SoundLibrary library)
    : library_(std::move(library)), mixer_(std::make_shared<Mixer>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("sound: no audio device (") + SDL_GetError() + "); playing silence");
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logLine(std::string("sound: cannot open the audio device (") + Mix_GetError() + "); playing silence");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return;
  }
  Mix_AllocateChannels(kInitialChannels);
  mixer_->generations.assign(kInitialChannels, 0);
  open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
  mixer_->open = false;
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL keeps process-wide helpers (its D-Bus connection) until SDL_Quit;
  // the last subsystem to go releases them.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* SdlMixerBackend::chunk(std::string_view name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto path = library_.find(name)) {
    chunk = Mix_LoadWAV(path->c_str());
    if (!chunk)
      library_.logOnce(name, "sound: \"" + path->string() + "\" does not decode (" + Mix_GetError() +
                                 "); playing silence");
  }
  chunks_.emplace(std::string(name), chunk);
  return chunk;
}

std::shared_ptr<SoundChannel> SdlMixerBackend::play(std::string_view name, double volume, int loops) {
  Mix_Chunk* c = open_ ? chunk(name) : nullptr;
  if (!c) {
    if (!open_) library_.find(name);  // still say once that a sound is missing
    return std::make_shared<SilentChannel>(volume);
  }
  int extra = loops > 1 ? loops - 1 : 0;
  int channel = Mix_PlayChannel(-1, c, extra);
  if (channel < 0 && static_cast<int>(mixer_->generations.size()) < kMaxChannels) {
    int more = std::min<int>(kMaxChannels, static_cast<int>(mixer_->generations.size()) * 2);
    Mix_AllocateChannels(more);
    mixer_->generations.resize(more, 0);
    channel = Mix_PlayChannel(-1, c, extra);
  }
  if (channel < 0) {
    logLine("sound: every mixer channel is busy; \"" + std::string(name) + "\" plays silence");
    return std::make_shared<SilentChannel>(volume);
  }
  Mix_Volume(channel, mixVolume(volume));
  uint64_t generation = mixer_->next++;
  mixer_->generations[channel] = generation;
  return std::make_shared<MixerChannel>(mixer_, channel, generation, volume);
}

}  // namespace platform
