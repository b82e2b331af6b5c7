#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Timer.h"
#include "platform/media/SoundChannel.h"

namespace qwd {

// Plays the client's sounds: the tap sound, named effects, and one music of
// its own that loops and fades. Effects obey the key-value switch
// "enabled_se", music obeys "enabled_bgm"; both are read at every play, so a
// change takes effect with the next sound. Playing never reports an error: a
// switch that is off skips the play, a missing sound plays silence.
//
// Fades run on a 200 ms timer of the current event loop. Starting a music or
// a fade ends the fade in progress; so do `stopSound`, `muteSound` and
// `remuteSound`, so that nothing raises a volume that was just set. The timer
// ends with this object; the music does not (a page stops its music itself).
class soundUtil {
 public:
  static constexpr const char* TAP_SOUND = "open_se";
  static constexpr const char* KEY_SE = "enabled_se";
  static constexpr const char* KEY_BGM = "enabled_bgm";
  static constexpr double DEFAULT_VOLUME = 0.8;
  // A music plays this many times and then stops.
  static constexpr int MUSIC_LOOPS = 9999;
  static constexpr int64_t FADE_PERIOD_MS = 200;
  static constexpr int FADE_IN_TICKS = 10;
  static constexpr int FADE_OUT_TICKS = 5;
  static constexpr double FADE_IN_STEP = 0.1;
  static constexpr double FADE_OUT_STEP = 0.2;

  // Stores true under "enabled_bgm", then under "enabled_se", where the key
  // holds no value.
  soundUtil();

  // The tap sound once, when "enabled_se" is on.
  void setSound(double volume = DEFAULT_VOLUME);
  // The library sound `name` once, when "enabled_se" is on.
  void setSoundByName(std::string_view name, double volume = DEFAULT_VOLUME);
  // Stops its music; when "enabled_bgm" is on, starts `name` as its music at
  // `volume`, looping MUSIC_LOOPS times.
  void DirectPlaySoundByName(std::string_view name, double volume = DEFAULT_VOLUME);
  // Stops its music; when "enabled_bgm" is on, starts `name` at volume 0 and
  // raises it by 0.1 every 200 ms, at most 10 times, until it is above
  // `maxVolume` (so it ends at the first tenth above the target, or at 1).
  void setUpSoundByName(std::string_view name, double maxVolume = DEFAULT_VOLUME);
  // Lowers its music's volume by 0.2 every 200 ms, at most 5 times, until it
  // is at or below 0. The music goes on silently until stopped or replaced.
  void setDownSound();
  // Stops its music, if any; the stopped channel stays its own until another
  // music replaces it.
  void stopSound();
  // Sets its music's volume to 0.
  void muteSound();
  // Sets its music's volume to 0.8, whatever it was before the mute.
  void remuteSound();

  // The volume last applied to its music.
  double volume() const { return trans; }
  // The music it started last (stopped or not), or null.
  const std::shared_ptr<platform::SoundChannel>& music() const { return channel; }
  bool fading() const { return st && st->running(); }

 private:
  static bool switchOn(const char* key);
  void applyVolume(double v);
  void startMusic(std::string_view name, double volume);
  void startFade(int ticks, std::function<void()> tick);
  void endFade();

  double trans = 0;
  std::unique_ptr<platform::Timer> st;
  std::shared_ptr<platform::SoundChannel> channel;
  double max_volume = DEFAULT_VOLUME;
};

}  // namespace qwd
