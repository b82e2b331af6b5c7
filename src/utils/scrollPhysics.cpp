#include "utils/scrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace qwd {

void scrollPhysics::press(double pointerY) {
  running_ = true;
  if (down_) return;
  pressY_ = lastY_ = pointerY;
  downListY_ = y_;
  down_ = true;
}

void scrollPhysics::move(double pointerY) {
  running_ = true;
  if (!down_) return;
  y_ = downListY_ + (pointerY - pressY_);
  velocity_ += (pointerY - lastY_) * SPEED_SPRINGNESS;
  lastY_ = pointerY;
}

bool scrollPhysics::step(double contentHeight) {
  if (!running_) return false;
  velocity_ *= down_ ? MOUSE_DOWN_DECAY : DECAY;
  if (down_) return true;
  double bounce = 0;
  if (y_ > 0 || contentHeight <= view_) bounce = -y_ * BOUNCING_SPRINGESS;
  else if (y_ + contentHeight < view_) bounce = (view_ - contentHeight - y_) * BOUNCING_SPRINGESS;
  y_ += velocity_ + bounce;
  // Only the speed decides the end: a list released still past an end takes
  // one spring step and stays there until the next drag.
  if (std::abs(velocity_) < STOP_THRESHOLD) running_ = false;
  return running_;
}

double scrollPhysics::thumbY(double contentHeight, double maxY) const {
  return std::clamp(-y_ * view_ / contentHeight, 0.0, std::max(0.0, maxY));
}

}  // namespace qwd
