#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/core/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/bakedClipPlay.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class soundUtil;

// The robbery animation: the clip `robbedMc` baked into one picture sheet
// and played from it one frame per display frame at (0, 250) on the page
// clip with the sound "trust_get"; after its last frame it waits 1 s, fades
// out over 1 s and goes, then the callback runs with its arguments. Dropping
// the window ends the animation at once without its callback.
class robbedWindow {
 public:
  static constexpr double Y = 250;
  static constexpr int64_t HOLD_MS = 1000;
  static constexpr double FADE_S = 1;
  using Callback = std::function<void(const platform::Value::List&)>;

  explicit robbedWindow(std::shared_ptr<platform::DisplayObjectContainer> page);
  ~robbedWindow();
  robbedWindow(const robbedWindow&) = delete;
  robbedWindow& operator=(const robbedWindow&) = delete;

  // Plays the animation (ending one still playing without its callback).
  void robbed(Callback callback, platform::Value::List args = {});
  bool showing() const { return play_.showing(); }

  static std::span<const SymbolUse> symbolUses();

 private:
  std::unique_ptr<soundUtil> sound_;
  bakedClipPlay play_;
};

}  // namespace qwd
