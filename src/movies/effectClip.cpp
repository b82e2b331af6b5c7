#include "movies/effectClip.h"

#include <set>

#include "platform/display/Symbol.h"

namespace qwd {

effectClip::effectClip(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(symbol) {
  // A set, so a frame reached by two rules gets one script. A label on frame 10 adds a stop on
  // frame 9.
  std::set<int> stops = {1, totalFrames()};
  if (symbol)
    for (const auto& label : symbol->labels)
      if (label.frame > 2) stops.insert(label.frame - 1);
  for (int frame : stops) addFrameScript(frame, [this] { stop(); });
}

}  // namespace qwd
