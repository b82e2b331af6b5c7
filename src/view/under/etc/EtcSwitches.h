#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

// The frames of a switch button: the current choice, the other one.
inline constexpr std::string_view kSwitchLabels[] = {"out", "block"};

// The switch pairs of the sound and notification pages: buttons `btn<k>`
// (on) and `btn<k+1>` (off). The button of the current choice shows the
// frame "out", the other "block"; both always take taps and have no
// roll-over frames.
class EtcSwitches {
 public:
  // Shows the pair starting at `btn<first>` with `on` chosen.
  static void show(platform::DisplayObjectContainer& clip, size_t first, bool on);
  // Binds the presses of the pair starting at `btn<first>`: `choose(true)`
  // for the first button, `choose(false)` for the second, owned by `scope`.
  static void bind(platform::CallbackScope& scope, platform::DisplayObjectContainer& clip, size_t first,
                   std::function<void(bool)> choose);
};

}  // namespace qwd
