/*
 * Holds one music channel and one fade timer, and checks a stored switch right before a sound
 * starts. Effects are started and forgotten, while the music's channel is kept so that later
 * volume changes and stops reach it. Those changes go through applyVolume, which records the value
 * even without a channel, and the fade ticks compute their next step from that record.
 */
#include "utils/soundUtil.h"

#include <cmath>

#include "models/io/LocalKVS.h"
#include "platform/media/Sounds.h"

namespace qwd {

namespace {
// Volumes move in tenths; rounding away the binary error keeps 0.1 + 0.1 + 0.1
// equal to 0.3, so a fade stops on the tick the tenths say it does.
double stepped(double v, double delta) { return std::round((v + delta) * 1e9) / 1e9; }
}  // namespace

soundUtil::soundUtil() {
  // Only a missing value is filled in, so a switch stored as false stays off.
  for (const char* key : {KEY_BGM, KEY_SE})
    if (LocalKVS::load(key).isNullish()) LocalKVS::save(key, true);
}

bool soundUtil::switchOn(const char* key) { return LocalKVS::load(key).truthy(); }

void soundUtil::setSound(double volume) { setSoundByName(TAP_SOUND, volume); }

void soundUtil::setSoundByName(std::string_view name, double volume) {
  if (!switchOn(KEY_SE)) return;
  platform::Sounds::current().play(name, volume, 1);
}

void soundUtil::DirectPlaySoundByName(std::string_view name, double volume) {
  stopSound();
  if (!switchOn(KEY_BGM)) return;
  startMusic(name, volume);
}

void soundUtil::setUpSoundByName(std::string_view name, double maxVolume) {
  stopSound();
  if (!switchOn(KEY_BGM)) return;
  max_volume = maxVolume;
  startMusic(name, 0);
  // With a maxVolume of 0.8 the eighth tick gives exactly 0.8, which is not above it, so the ninth
  // sets 0.9 and stops the timer.
  startFade(FADE_IN_TICKS, [this] {
    applyVolume(stepped(trans, FADE_IN_STEP));
    if (trans > max_volume) st->stop();
  });
}

void soundUtil::setDownSound() {
  // From 0.8 the ticks give 0.6, 0.4, 0.2 and 0, so the fourth one stops the timer.
  startFade(FADE_OUT_TICKS, [this] {
    if (!channel) return;
    applyVolume(stepped(trans, -FADE_OUT_STEP));
    if (trans <= 0) st->stop();
  });
}

void soundUtil::stopSound() {
  endFade();
  if (channel) channel->stop();
}

void soundUtil::muteSound() {
  endFade();
  applyVolume(0);
}

void soundUtil::remuteSound() {
  endFade();
  applyVolume(DEFAULT_VOLUME);
}

void soundUtil::applyVolume(double v) {
  trans = v;
  if (channel) channel->setVolume(v);
}

void soundUtil::startMusic(std::string_view name, double volume) {
  trans = volume;
  channel = platform::Sounds::current().play(name, volume, MUSIC_LOOPS);
}

void soundUtil::startFade(int ticks, std::function<void()> tick) {
  endFade();
  st = std::make_unique<platform::Timer>(FADE_PERIOD_MS, ticks);
  st->onTick([tick = std::move(tick)](int) { tick(); });
  st->start();
}

void soundUtil::endFade() {
  if (st) st->stop();
}

}  // namespace qwd
