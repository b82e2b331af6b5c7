#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A button of up to four state objects: shows the up state, the over state
// while the pointer is over it and the down state while it is pressed on it;
// the hit-test state (the up state when unset) is where it takes the pointer.
// It is always its own pointer target (its states never are).
class SimpleButton : public DisplayObject {
 public:
  SimpleButton();
  // A button of a library symbol: its children and nominal area make one
  // state object used for all four states.
  explicit SimpleButton(std::shared_ptr<const Symbol> symbol);

  enum class State { Up, Over, Down };
  // The state objects (nullptr: fall back to the up state).
  void setStates(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                 std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hitTest);
  const std::shared_ptr<DisplayObject>& upState() const { return upState_; }
  const std::shared_ptr<DisplayObject>& overState() const { return overState_; }
  const std::shared_ptr<DisplayObject>& downState() const { return downState_; }
  const std::shared_ptr<DisplayObject>& hitTestState() const { return hitTestState_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool v) { enabled_ = v, refresh(); }
  State state() const { return state_; }
  // The state object shown now (falls back to the up state).
  const std::shared_ptr<DisplayObject>& currentStateObject() const;

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 protected:
  PointerHit hitLocal(Point local, Point stagePoint) override;

 private:
  std::shared_ptr<DisplayObject> upState_, overState_, downState_, hitTestState_;
  bool enabled_ = true;
  State state_ = State::Up;
  bool over_ = false;
  // The button's own listeners that move it between its states.
  std::vector<Subscription> states_;
  bool down_ = false;
  void refresh();
};

}  // namespace platform
