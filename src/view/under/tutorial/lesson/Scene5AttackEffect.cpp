/*
 * Halts the clip by a script attached to the frame numbered totalFrames().
 */
#include "view/under/tutorial/lesson/Scene5AttackEffect.h"

namespace qwd {

Scene5AttackEffect::Scene5AttackEffect(std::shared_ptr<const platform::Symbol> symbol)
    : platform::MovieClip(std::move(symbol)) {
  last_ = attachFrameScript(totalFrames(), [this] { stop(); });
}

}  // namespace qwd
