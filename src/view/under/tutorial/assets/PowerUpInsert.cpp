/*
 * Drives a level-up animation from its timeline: frame scripts reset the counters, run the gauge
 * and choose between another round and the ending. The rounds share count, which startGauge raises
 * and repeatOrEnd, a few frames later, compares with repeatNum. The balls are faded by a timer
 * instead of the timeline, and the last script starts the parent scene again.
 */
#include "view/under/tutorial/assets/PowerUpInsert.h"

#include "movies/mixMc.h"
#include "platform/core/Value.h"
#include "platform/display/TextField.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

const FrameAction<PowerUpInsert> PowerUpInsert::kScript[] = {
    {1, &PowerUpInsert::init},          {5, &PowerUpInsert::powerUp},       {184, &PowerUpInsert::startGauge},
    {192, &PowerUpInsert::repeatOrEnd}, {193, &PowerUpInsert::fadeBalls}, {368, &PowerUpInsert::resumeScene},
};

PowerUpInsert::PowerUpInsert(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameActions<PowerUpInsert>(*this, kScript,
                                 [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

PowerUpInsert::~PowerUpInsert() = default;

std::shared_ptr<platform::DisplayObject> PowerUpInsert::ball(int i) const {
  return findChild("ballRingMc.ball" + std::to_string(i));
}

void PowerUpInsert::init() {
  count = 0;
  lightness = 0;
  level = 1;
  repeatNum = 1;
}

void PowerUpInsert::powerUp() {
  auto* scene = dynamic_cast<TutorialSceneBase*>(parent());
  // Only a parent derived from TutorialSceneBase with ios set gets the effect; otherwise this step
  // is skipped and the timeline goes on.
  if (!scene || !scene->ios) return;
  if (auto effect = std::dynamic_pointer_cast<platform::MovieClip>(findChild("powerupMc")); effect && effect->hasLabel("start"))
    effect->gotoAndPlay("start");
}

void PowerUpInsert::startGauge() {
  auto bar = std::dynamic_pointer_cast<platform::MovieClip>(findChild("mixGauge.bar"));
  if (bar && bar->hasLabel("top")) bar->gotoAndStop("top");
  // The gauge bar fills once for each level left; the tutorial gains one.
  if (count >= repeatNum) return;
  // count goes up before the text is built, so with level 1 the first round shows "Lv:2".
  ++count;
  if (auto levelText = std::dynamic_pointer_cast<platform::TextField>(findChild("mixGauge.bar.levelup.level")))
    levelText->setText("Lv:" + std::to_string(level + count));
  if (auto flash = std::dynamic_pointer_cast<platform::MovieClip>(findChild("mixGauge.bar.levelup")); flash && flash->hasLabel("start"))
    flash->gotoAndPlay("start");
}

void PowerUpInsert::repeatOrEnd() {
  // With repeatNum 1, count is already 1 here after one gauge run, so the clip goes to "end"
  // without a repeat.
  if (count < repeatNum) {
    brighten();
    gotoAndPlay("repeat");
  } else {
    gotoAndPlay("end");
  }
}

void PowerUpInsert::brighten() {
  for (int i = 0; i < kBalls; ++i)
    if (auto b = ball(i)) mixMc::brightenBall(*b, lightness);
}

void PowerUpInsert::fadeBalls() {
  fade_ = std::make_unique<platform::Timer>(kFadeMs);
  fade_->onTick([this](int) { fadeStep(); });
  fade_->start();
}

void PowerUpInsert::fadeStep() {
  for (int i = 0; i < kBalls; ++i) {
    auto b = ball(i);
    if (!b) continue;
    // The first ball found at alpha 0 or below stops the timer for all five; from alpha 1 that
    // takes about ten ticks, some 3 seconds.
    if (b->alpha() <= 0) {
      fade_->stop();
      return;
    }
    b->setAlpha(b->alpha() - 0.1);
  }
}

void PowerUpInsert::resumeScene() {
  if (auto* scene = dynamic_cast<platform::MovieClip*>(parent())) scene->play();
}

}  // namespace qwd
