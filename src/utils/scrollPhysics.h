#pragma once

namespace qwd {

// The motion of a vertical scrolling list, stepped one display frame at a
// time; no display, no clock. The list follows the finger while it is down
// and then glides with a decaying speed, springing back when it stands past
// either end. Constants are per frame of the application's frame rate.
class scrollPhysics {
 public:
  static constexpr double DECAY = 0.93;
  static constexpr double MOUSE_DOWN_DECAY = 0.5;
  static constexpr double SPEED_SPRINGNESS = 0.4;
  static constexpr double BOUNCING_SPRINGESS = 0.2;
  static constexpr double STOP_THRESHOLD = 0.01;

  // `viewHeight` (V) must be above 0.
  explicit scrollPhysics(double viewHeight) : view_(viewHeight) {}

  // A press on the list at stage y `pointerY`: starts the frame step; a
  // press while the finger is already down changes nothing else.
  void press(double pointerY);
  // A move anywhere: starts the frame step; while the finger is down the
  // list follows it and the speed takes a share of the movement.
  void move(double pointerY);
  void release() { down_ = false; }

  // One display frame with the list `contentHeight` high. Returns whether
  // the frame step goes on (false once the speed, after the finger has
  // left, falls below the threshold).
  bool step(double contentHeight);

  // The thumb's position for a thumb track whose lowest place is `maxY`.
  double thumbY(double contentHeight, double maxY) const;
  // y ÷ (V − content height): 0 at the top, 1 scrolled to the end.
  double percPosition(double contentHeight) const { return y_ / (view_ - contentHeight); }

  double y() const { return y_; }
  void setY(double y) { y_ = y; }
  double velocity() const { return velocity_; }
  bool running() const { return running_; }
  bool fingerDown() const { return down_; }
  double viewHeight() const { return view_; }
  void setViewHeight(double v) { view_ = v; }
  // Stops the frame step and the speed (nothing moves until the next press or move).
  void stop() {
    running_ = false;
    velocity_ = 0;
  }

 private:
  double view_;
  double y_ = 0;
  double velocity_ = 0;
  bool down_ = false;
  bool running_ = false;
  double downListY_ = 0;
  double pressY_ = 0;
  double lastY_ = 0;
};

}  // namespace qwd
