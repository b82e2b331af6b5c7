#pragma once

#include <memory>

#include "platform/core/EventLoop.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

// The waiting indicators. This holds the small spinner that web views show
// in a corner: the library clip `loadingMcMini`, whose child `param` turns
// 10 degrees on every displayed frame. A controller shows at most one
// indicator; the newest controller is `instance`.
class loadingController {
 public:
  static constexpr const char* MINI_SYMBOL = "loadingMcMini";
  static constexpr double TURN_PER_FRAME = 10;

  loadingController();
  ~loadingController();
  loadingController(const loadingController&) = delete;
  loadingController& operator=(const loadingController&) = delete;

  // The controller constructed last, or null once it has ended.
  static loadingController* instance();

  // Opens the small spinner at (x, y) inside `clip`, with no blocker.
  // Throws platform::Error when the library has no `loadingMcMini`.
  void loadingControllerMini(const std::shared_ptr<platform::DisplayObjectContainer>& clip, double x, double y);

  // Removes what this controller shows and stops the turning; nothing
  // happens when nothing is shown.
  void deleteLoadingStage();

  // The indicator clip shown now, or null.
  std::shared_ptr<platform::DisplayObject> lmc;

 private:
  std::weak_ptr<platform::DisplayObjectContainer> target_;
  platform::Subscription turning_;
};

}  // namespace qwd
