#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Subscription.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// The tap area of one tap window of the battle lesson. The window opens with
// the first tap and closes 600 ms later: every tap until then calls `onTap`;
// the close plays "zangeki1", stops taking taps for good and calls
// `onTapTermEnd` once. Before the first tap there is no time limit. Taken off
// the display, the area cancels an open window without a report and drops
// both callbacks.
class Scene5BattleTap : public platform::MovieClip {
 public:
  static constexpr int64_t kWindowMs = 600;

  explicit Scene5BattleTap(std::shared_ptr<const platform::Symbol> symbol);
  ~Scene5BattleTap() override;

  std::function<void()> onTap;
  std::function<void()> onTapTermEnd;

  // The window's end (run by its timer; the argument is not used).
  void onTapped(unsigned = 0);
  bool windowOpen() const { return timer_ && timer_->running(); }

 private:
  void tapped();
  void removed();

  bool firstTap_ = false;
  std::unique_ptr<platform::Timer> timer_;
  platform::Subscription tap_, removed_;
};

}  // namespace qwd
