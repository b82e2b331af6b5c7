/*
 * Puts the page's motion clips on the attack layer and starts them, and takes both off again in
 * lastFrame(). A call without its clip or layer does nothing.
 */
#include "utils/battleAnimationController.h"

#include <algorithm>

#include "models/consts/BattleVariables.h"

namespace qwd {

namespace {

void play(const std::shared_ptr<platform::DisplayObjectContainer>& layer, const std::shared_ptr<platform::MovieClip>& clip) {
  clip->setMouseEnabled(false);
  layer->addChild(clip);
  if (clip->hasLabel("start")) clip->gotoAndPlay("start");
  else clip->gotoAndPlay(1);
}

}  // namespace

void battleAnimationController::addAttackMcAnim(int position) {
  if (!wp || !layer_) return;
  if (position != 0) {
    const int last = static_cast<int>(std::size(BattleVariables::attackMovPosArray)) - 1;
    // A place beyond the offset table uses its last entry; the layer keeps this x until
    // lastFrame().
    layer_->setX(BattleVariables::attackMovPosArray[std::clamp(position, 0, last)]);
  }
  play(layer_, wp);
}

void battleAnimationController::addDefenceMcAnim() {
  if (!sh || !layer_) return;
  play(layer_, sh);
}

void battleAnimationController::lastFrame() {
  if (!layer_) return;
  layer_->setX(0);
  if (wp) wp->removeFromParent();
  if (sh) sh->removeFromParent();
  wp.reset();
  sh.reset();
}

}  // namespace qwd
