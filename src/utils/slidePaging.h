#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Value.h"

namespace qwd {

// Page arithmetic of the paged carousel: which page it opens at, one page on
// or back, and what one swipe does. No display, no clock.
class slidePaging {
 public:
  // More than this many px between the press and the first move turns a page.
  static constexpr double kSwipeThreshold = 10;

  explicit slidePaging(int pageCount) : count_(pageCount < 0 ? 0 : pageCount) {}

  // The page remembered in the screen memory: `items.party_num` for the
  // type "party", `etc.story_num` for "story" (only when the memory has an
  // `items` record); unset means page 0. A remembered page outside the
  // pages is clamped to the nearest page, since listeners index their lists
  // by it. Empty when the type is neither (the carousel then stays put).
  static std::optional<int> startPage(const platform::Value& memory, std::string_view type, int pageCount);

  // What the first move of a swipe does: -1 one page back, +1 one page on,
  // 0 nothing. `dx` is press x minus pointer x.
  int swipe(double dx) const;

  bool hasNext() const { return current_ + 1 < count_; }
  bool hasPrev() const { return current_ > 0; }
  int current() const { return current_; }
  int count() const { return count_; }
  void moveTo(int page) { current_ = page; }
  // The strip's x for a page `width` wide.
  static double stripX(int page, double width) { return 45 - width * page; }

 private:
  int count_;
  int current_ = 0;
};

}  // namespace qwd
