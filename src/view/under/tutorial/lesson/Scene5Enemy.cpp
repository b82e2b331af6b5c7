/*
 * Plays a hit on the enemy as a shake, a fading HP display and a shrinking bar, and keeps the HP
 * in the width of that bar. A hit that uses up the HP leads on from the end of the bar's tween to
 * defeated(), then to the fade and onKilled.
 */
#include "view/under/tutorial/lesson/Scene5Enemy.h"

#include <algorithm>

#include "platform/tween/TweenVars.h"
#include "utils/soundUtil.h"

namespace qwd {

Scene5Enemy::Scene5Enemy(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  if (auto hpDisplay = findChild("enmy_mc.hp_mc")) hpDisplay->setAlpha(0);
}

Scene5Enemy::~Scene5Enemy() = default;

double Scene5Enemy::hp() const {
  auto bar = findChild("enmy_mc.hp_mc.bar_mc");
  return bar ? bar->width() : 0;
}

void Scene5Enemy::atacked(int num, bool isSkill) {
  const double stagger = num * 0.2;
  auto enemy = findChild("enmy_mc");
  auto hpDisplay = findChild("enmy_mc.hp_mc");
  auto bar = findChild("enmy_mc.hp_mc.bar_mc");
  // Without all three parts the hit does nothing: no HP is lost and no callback runs.
  if (!enemy || !hpDisplay || !bar) return;
  shake_.start(enemy, stagger, scope_.guard([this] {
    if (auto done = onAttackedComplete) done();
  }));
  hpDisplay->setAlpha(1);
  scope_.tween(*hpDisplay, platform::TweenVars().to("alpha", 0).time(1).delay(2 + stagger));
  const double left = bar->width() - (isSkill ? kSkillDamage : kTapDamage);
  // With 50 left, a tap hit gives 0, so alived() turns false here already, while the defeat waits
  // for the bar to shrink.
  if (left <= 0) alive_ = false;
  const bool last = left <= 0;
  scope_.tween(*bar, platform::TweenVars()
                         .to("width", std::max(0.0, left))
                         .time(1)
                         .delay(stagger)
                         .onComplete(scope_.guard([this, last] {
                           if (last) defeated();
                         })));
}

void Scene5Enemy::defeated() {
  soundUtil().setSoundByName("battle_win_se");
  auto enemy = findChild("enmy_mc");
  // Without enmy_mc there is no fade and onKilled is not called.
  if (!enemy) return;
  scope_.tween(*enemy, platform::TweenVars().to("alpha", 0).time(1).onComplete(scope_.guard([this] {
    if (auto killed = onKilled) killed();
  })));
}

}  // namespace qwd
