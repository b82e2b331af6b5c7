/*
 * Draws the player's stamina as a bar and a number, and on a timer asks the facade to refill it.
 * create builds the object, measures the bar, attaches it to Me::my and draws once before the
 * timer starts. Ticks only send requests; the drawing is done by update.
 */
#include "utils/stTimer.h"

#include <cmath>

#include "models/statics/Config.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "utils/GameShell.h"
#include "models/MenuFacade.h"
#include "utils/countText.h"

namespace qwd {

using platform::TextField;

stTimer::stTimer(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell* game, MenuFacade* facade)
    : clip_(std::move(clip)), game_(game), facade_(facade) {
  if (!clip_) throw platform::Error("stTimer: no top menu bar clip");
}

std::shared_ptr<stTimer> stTimer::create(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell* game,
                                         MenuFacade* facade) {
  return create(std::move(clip), game, facade, Config::millisecondsForUpdatingStamina());
}

std::shared_ptr<stTimer> stTimer::create(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell* game,
                                         MenuFacade* facade, double periodMs) {
  auto t = std::make_shared<stTimer>(std::move(clip), game, facade);
  // The base's width stands for a full bar and must be read before the first update, which scales
  // by it.
  t->st_max_width = t->clip_->child("stBar.base")->width();
  if (Me::my) Me::my->attach(t);
  t->update();
  // Written as a negation so that NaN is refused along with zero, negative and fractional periods
  // below 1.
  if (!(periodMs >= 1)) {
    platform::logLine("stTimer: no period for the stamina refill (millisecondsForUpdatingStamina); the timer stays off");
    return t;
  }
  t->staminaTimer = std::make_unique<platform::Timer>(static_cast<int64_t>(periodMs), 0);
  // The timer belongs to the object, so a shared pointer here would keep both alive forever.
  t->staminaTimer->onTick([raw = t.get()](int) { raw->tick(); });
  t->staminaTimer->start();
  return t;
}

void stTimer::update() {
  auto& me = Me::my;
  if (!me) return;
  if (me->stamina > me->staminaMax) me->stamina = me->staminaMax;
  // With 30 of 120 the share is 0.25, so a 200 wide base gives a bar of 50; a maximum of zero
  // gives an empty bar instead of a division by zero.
  double share = me->staminaMax > 0 ? me->stamina / me->staminaMax : 0;
  clip_->child("stBar.now")->setWidth(st_max_width * share);
  clip_->childAs<TextField>("stBar.num")
      ->setText(countText(me->stamina, Rounding::Floor) + "/" + countText(me->staminaMax, Rounding::None));
}

void stTimer::start() {
  if (staminaTimer) staminaTimer->start();
}

void stTimer::stop() {
  if (staminaTimer) staminaTimer->stop();
}

void stTimer::tick() {
  if (!facade_) return;
  if (game_) game_->hideLoading();
  GameShell* game = game_;
  // Captures the shell and not this object, so an answer arriving after the bar is gone does not
  // touch it; the shell must outlive the request.
  auto shown = [game] {
    if (game) game->showLoading();
  };
  // A failed refill is ignored: the next tick tries again.
  facade_->fillStaminaEveryTenMinutes().then(shown, [shown](const platform::Error&) { shown(); });
  facade_->updateAreaArrayDaily();
}

}  // namespace qwd
