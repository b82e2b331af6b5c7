#pragma once

#include <string_view>

namespace qwd {

// The page trail: every page change the shell accepts, oldest first, as
// [category, num] pairs under "pagesHangedAround" in the key-value store,
// kept across runs. Nothing in the client reads it.
class PageTrail {
 public:
  static constexpr const char* KEY = "pagesHangedAround";

  // Appends [category, num] to the trail. A stored value that is not a list
  // (damaged or foreign) starts a new trail.
  static void recordTransition(std::string_view category, double num);
};

}  // namespace qwd
