/*
 * Shows losses and healing of party HP by tweening the width of one bar.
 */
#include "view/under/tutorial/lesson/Scene5Header.h"

#include <algorithm>

#include "platform/tween/TweenVars.h"
#include "utils/soundUtil.h"

namespace qwd {

void Scene5Header::attacked(double delay) {
  auto bar = findChild("hp_mc");
  if (!bar) return;
  // The target is taken from the width at the call: 400 goes to 375, 10 to 0.
  scope_.tween(*bar, platform::TweenVars().to("width", std::max(0.0, bar->width() - kPerHit)).time(1).delay(delay));
}

void Scene5Header::healingHp() {
  soundUtil().setSoundByName("potion_se");
  if (auto bar = findChild("hp_mc")) scope_.tween(*bar, platform::TweenVars().to("width", kFull).time(1));
}

}  // namespace qwd
