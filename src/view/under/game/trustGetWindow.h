#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/bakedClipPlay.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class soundUtil;

// The banner that tells the trust points a story talk has earned: the clip
// `trustGetMc` baked into one picture sheet and played from it frame by
// frame at (0, 100) on its layer, then held for a second and faded out over
// a second, after which the callback runs. Dropping the window ends the
// banner at once without its callback.
class trustGetWindow {
 public:
  static constexpr double Y = 100;
  static constexpr int64_t HOLD_MS = 1000;
  static constexpr double FADE_S = 1;

  explicit trustGetWindow(std::shared_ptr<platform::DisplayObjectContainer> layer);
  ~trustGetWindow();
  trustGetWindow(const trustGetWindow&) = delete;
  trustGetWindow& operator=(const trustGetWindow&) = delete;

  // Shows `points` (a whole number, 0 or more) with the sound "trust_get";
  // a banner still showing is ended first.
  void trustGet(double points, std::function<void()> callback);
  bool showing() const { return play_.showing(); }
  const std::shared_ptr<platform::Bitmap>& picture() const { return play_.picture(); }

  static std::span<const SymbolUse> symbolUses();

 private:
  std::unique_ptr<soundUtil> sound_;
  bakedClipPlay play_;
};

}  // namespace qwd
