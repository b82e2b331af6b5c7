#pragma once

#include <span>

#include "platform/display/MovieClip.h"

namespace qwd {

// One row of a timeline class's frame-script table: on `frame`, run `action`
// of the clip.
template <class Clip>
struct FrameAction {
  int frame;
  void (Clip::*action)();
};

// Attaches every row of `table` to `clip` as the symbol's own scripts, in
// table order (so rows of one frame run in that order). `add` is the clip's
// protected addFrameScript, handed in by the timeline class.
template <class Clip, class Add>
void addFrameActions(Clip& clip, std::span<const FrameAction<Clip>> table, Add add) {
  for (const auto& row : table) add(row.frame, [&clip, action = row.action] { (clip.*action)(); });
}

}  // namespace qwd
