#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// The row of page counters under a card list: one "pageCounter" per page,
// numbered from 1, centred on the page clip; the shown page's number red.
class pageCounters {
 public:
  static constexpr double kGap = 5;

  // Replaces the row on `clip` with `pages` counters at `y`.
  void build(platform::DisplayObjectContainer& clip, size_t pages, double y);
  void highlight(size_t current);
  void remove();
  const std::vector<std::shared_ptr<platform::MovieClip>>& counters() const { return counters_; }

 private:
  std::vector<std::shared_ptr<platform::MovieClip>> counters_;
};

}  // namespace qwd
