#pragma once

#include <functional>
#include <memory>

namespace platform {
class Sprite;
}

namespace qwd {

class GameShell;
class loadingController;

// The shell's two indicator slots on the menu layer: the busy indicator
// (which also holds the retry dialog and, at start-up, the first-load gauge)
// and the bar gauge. Each slot holds at most one indicator; emptying a slot
// removes what it shows. `menuLayer` and `shell` must outlive it.
class BusyIndicators {
 public:
  // The busy slot shows on `busyLayer` when given (a layer above the
  // developer menu, so that the indicator blocks it too), else on the menu
  // layer like the bar gauge.
  BusyIndicators(std::shared_ptr<platform::Sprite> menuLayer, GameShell& shell,
                 std::shared_ptr<platform::Sprite> busyLayer = nullptr);
  ~BusyIndicators();
  BusyIndicators(const BusyIndicators&) = delete;
  BusyIndicators& operator=(const BusyIndicators&) = delete;

  // Fills the busy slot with an indicator that shows nothing yet (the
  // start-up's slot, emptied when the title page is requested).
  void reserve();
  // Shows the full-screen busy indicator unless the slot is filled.
  void start();
  // Empties the busy slot.
  void stop();
  // Replaces whatever the busy slot shows by the retry dialog; its tap runs
  // `retry` when given.
  void out(std::function<void()> retry);
  // Shows the bar gauge unless its slot is filled / empties that slot.
  void barStart();
  void barStop();

  loadingController* busySlot() const { return busy_.get(); }
  loadingController* barSlot() const { return bar_.get(); }

 private:
  std::shared_ptr<platform::Sprite> menuLayer_;
  std::shared_ptr<platform::Sprite> busyLayer_;
  GameShell& shell_;
  std::unique_ptr<loadingController> busy_;
  std::unique_ptr<loadingController> bar_;
};

}  // namespace qwd
