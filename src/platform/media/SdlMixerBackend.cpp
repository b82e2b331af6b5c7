/*
 * Turns a sound name into a decoded chunk, plays it on a free mixer channel and hands back a
 * handle to that play. Backend and handles share one Mixer record, which the handles hold weakly,
 * so a handle may outlive both its sound and the backend. Each play stamps its channel with a new
 * generation, and a handle acts on the channel only while that stamp is its own. When any step of
 * this fails, play returns a silent channel instead.
 */
#include "platform/media/SdlMixerBackend.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/SdlLibraries.h"
#include "platform/media/SilentChannel.h"

namespace platform {

// The mixer's channels as the handles see them: a handle is bound to a
// channel and the generation of the play that started it, so a handle whose
// channel has since been taken by another sound changes nothing.
struct SdlMixerBackend::Mixer {
  bool open = true;
  // Indexed by channel; its size must equal the number of channels allocated in SDL_mixer. Entries
  // start at 0 and `next` at 1, so no handle matches a channel that was never stamped.
  std::vector<uint64_t> generations;
  uint64_t next = 1;
};

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

// Only once the mixer's table is loaded (the backend's constructor checks).
const SdlLibraries::Core& sdl() { return *SdlLibraries::core(); }
const SdlLibraries::Mixer& mix() { return *SdlLibraries::mixer(); }

// Maps 0..1 to SDL_mixer's 0..128, rounded to nearest: 0.5 gives 64, and 1.7 is clamped first and
// gives 128.
int mixVolume(double v) { return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }

class MixerChannel final : public SoundChannel {
 public:
  MixerChannel(std::weak_ptr<SdlMixerBackend::Mixer> mixer, int channel, uint64_t generation, double volume)
      : mixer_(std::move(mixer)), channel_(channel), generation_(generation), volume_(clampVolume(volume)) {}

  void setVolume(double volume) override {
    volume_ = clampVolume(volume);
    if (owned()) mix().Mix_Volume(channel_, mixVolume(volume_));
  }
  double volume() const override { return volume_; }
  void stop() override {
    if (owned()) mix().Mix_HaltChannel(channel_);
    stopped_ = true;
  }
  bool playing() const override { return !stopped_ && owned() && mix().Mix_Playing(channel_) != 0; }

 private:
  // A sound that ended by itself still owns its channel until another play takes it, which is why
  // playing() also asks the mixer.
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
  std::string error;
  if (!SdlLibraries::mixer(&error)) {
    logLine("sound: no mixer (" + error + "); playing silence");
    return;
  }
  if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("sound: no audio device (") + sdl().SDL_GetError() + "); playing silence");
    if (sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) sdl().SDL_Quit();
    return;
  }
  mix().Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (mix().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The error text is read before the shutdown calls, which could replace it.
    logLine(std::string("sound: cannot open the audio device (") + sdl().SDL_GetError() + "); playing silence");
    mix().Mix_Quit();
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) sdl().SDL_Quit();
    return;
  }
  mix().Mix_AllocateChannels(kInitialChannels);
  mixer_->generations.assign(kInitialChannels, 0);
  // Set last, once everything the destructor tears down exists; after any earlier return the
  // destructor makes no mixer or SDL call.
  open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
  // Cleared first, so that remaining handles stop touching the mixer. Channels are then halted
  // before the chunks they play from are freed, and the chunks are freed before the device closes.
  mixer_->open = false;
  if (!open_) return;
  mix().Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) mix().Mix_FreeChunk(chunk);
  mix().Mix_CloseAudio();
  mix().Mix_Quit();
  sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL keeps process-wide helpers (its D-Bus connection) until SDL_Quit;
  // the last subsystem to go releases them.
  if (sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) sdl().SDL_Quit();
}

// The map owns the chunk until the destructor. A missing file is cached as null just like an
// undecodable one, so a file added later is not noticed by this backend.
Mix_Chunk* SdlMixerBackend::chunk(std::string_view name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto path = library_.find(name)) {
    chunk = mix().Mix_LoadWAV(path->c_str());
    if (!chunk)
      library_.logOnce(name, "sound: \"" + path->string() + "\" does not decode (" + sdl().SDL_GetError() +
                                 "); playing silence");
  }
  chunks_.emplace(std::string(name), chunk);
  return chunk;
}

std::shared_ptr<SoundChannel> SdlMixerBackend::play(std::string_view name, double volume, int loops) {
  // chunk() calls through the mixer table, which may be null when the backend is not open, so
  // `open_` is tested first.
  Mix_Chunk* c = open_ ? chunk(name) : nullptr;
  if (!c) {
    if (!open_) library_.find(name);  // still say once that a sound is missing
    return std::make_shared<SilentChannel>(volume);
  }
  // SDL_mixer counts repeats after the first pass: `loops` 3 gives 2 extra, while 1, 0 or a
  // negative number gives 0.
  int extra = loops > 1 ? loops - 1 : 0;
  int channel = mix().Mix_PlayChannel(-1, c, extra);
  if (channel < 0 && static_cast<int>(mixer_->generations.size()) < kMaxChannels) {
    // Doubles the channels when all are busy: 16, 32, then 64, where growth stops. The generations
    // grow with them, since the new channel number indexes that vector below.
    int more = std::min<int>(kMaxChannels, static_cast<int>(mixer_->generations.size()) * 2);
    mix().Mix_AllocateChannels(more);
    mixer_->generations.resize(more, 0);
    channel = mix().Mix_PlayChannel(-1, c, extra);
  }
  if (channel < 0) {
    logLine("sound: every mixer channel is busy; \"" + std::string(name) + "\" plays silence");
    return std::make_shared<SilentChannel>(volume);
  }
  mix().Mix_Volume(channel, mixVolume(volume));
  // Restamping the channel cuts off the handle of whatever played there before.
  uint64_t generation = mixer_->next++;
  mixer_->generations[channel] = generation;
  return std::make_shared<MixerChannel>(mixer_, channel, generation, volume);
}

}  // namespace platform
