#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "models/app/CardOwnedObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"

namespace platform {
class Timer;
}

namespace qwd {

class dataController;
class soundUtil;

// The bonus-point box: the player spreads the card's bonus points over its
// six stats with plus and minus buttons, over a blocking layer on the owner
// page's clip. Closing sends the allocation ("card/assignPointsAdded") when
// points were allocated, and closes at once when none were; a failed send
// keeps the box open with its allocation. The gain animation plays the six
// rows' gains 0.8 s apart.
class parameterController {
 public:
  // The rows, in their fixed order.
  static constexpr std::array<const char*, 6> kStats = {"strength", "vitality", "intelligence",
                                                        "piety",    "agility",  "luck"};
  static constexpr std::array<const char*, 6> kLabels = {"力", "体力", "知力", "信仰", "素早さ", "運"};
  static constexpr int64_t kGainStepMs = 800;

  // What the box binds ends with `scope`, the scope of the page it serves.
  parameterController(platform::CallbackScope& scope, dataController* facade,
                      std::shared_ptr<platform::DisplayObjectContainer> clip, PageShell& game, std::string mode,
                      CardOwnedObject card, std::function<void()> afterClose = {});
  ~parameterController();

  void setItempbox();
  void getParams();
  // The close button: sends the allocation when there is one, then closes.
  void closeItempbox();
  // Removes the box without sending, then runs the after-close step.
  void _closeItempbox();
  // Removes the box without sending and without the after-close step.
  void discard();

  static std::span<const SymbolUse> symbolUses();

  bool isOpen() const { return box_ != nullptr; }
  double pointsLeft() const { return left_; }
  const platform::Record& allocation() const { return allocation_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& box() const { return box_; }
  // The gain clips shown so far (row order).
  size_t gainsPlayed() const { return gainsPlayed_; }

 private:
  static double statOf(const CardOwnedObject& card, size_t row);
  void plus(size_t row);
  void minus(size_t row);
  void remove();

  dataController* facade_;
  std::shared_ptr<platform::DisplayObjectContainer> clip_;
  PageShell& game_;
  std::string mode_;
  CardOwnedObject card_;
  std::function<void()> afterClose_;
  platform::Record allocation_;
  double left_ = 0;
  size_t gainsPlayed_ = 0;
  std::unique_ptr<soundUtil> sound_;
  platform::CallbackScope scope_;
  std::unique_ptr<platform::Timer> timer_;
  std::shared_ptr<platform::DisplayObjectContainer> box_;
  std::shared_ptr<platform::DisplayObject> block_;
  std::vector<std::shared_ptr<platform::DisplayObject>> gains_;
};

}  // namespace qwd
