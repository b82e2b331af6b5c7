#pragma once

#include <functional>
#include <memory>

#include "platform/core/CallbackScope.h"
#include "platform/core/Subscription.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class Scene5SkillGesture;

// The skill panel of the battle lesson. Placed on the scene, it slides in
// from 100 px to the right of its place (0.5 s) and then waits for one tap;
// the tap slides it to x = 0 (1 s) and opens the trace grid
// (Scene5SkillGesture) in a container at (20, 7). When the grid has
// completed, the panel keeps its result, fades to alpha 0 (0.5 s) and calls
// `onSkilled` once.
class Scene5SkillPanel : public platform::MovieClip {
 public:
  explicit Scene5SkillPanel(std::shared_ptr<const platform::Symbol> symbol);
  ~Scene5SkillPanel() override;

  std::function<void()> onSkilled;
  // The grid's result, valid when `onSkilled` runs.
  bool isSuccess() const { return success_; }
  // The grid while it is open (null before the tap).
  Scene5SkillGesture* grid() const { return grid_.get(); }
  bool waitingForTap() const { return tap_.active(); }

  void placed() override;

 private:
  void tapped();
  void skilled();

  double placedX_ = 0;
  bool success_ = false;
  std::shared_ptr<platform::DisplayObjectContainer> container_;
  std::unique_ptr<Scene5SkillGesture> grid_;
  platform::Subscription tap_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
