#pragma once

#include <vector>

#include "platform/core/Value.h"

namespace qwd {

// Judges one stroke over the 7 × 7 gesture grid against a pattern of cell
// indexes. Pure: no display, no clock.
//
// A stroke matches when the cells it visited (in order, with repeats)
// contain the pattern's cells as a subsequence, in pattern order or in
// reverse order; cells visited before, between or after do not matter. One
// visited entry removes the pattern's leading entry while it equals it, but
// only as often as the head test runs: at most for k = 0, 1, ... below the
// shrinking remaining length (so it takes one of two equal leading entries
// and two of four). An empty pattern never matches.
class gestureMatcher {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kCells = 49;

  // Reads a pattern as the master data lists it: numbers or texts of whole
  // numbers from 0 to 48. Throws platform::Error naming the entry otherwise.
  static std::vector<int> parsePattern(const platform::Value& pattern);

  explicit gestureMatcher(std::vector<int> pattern) : pattern_(std::move(pattern)) {}

  bool matches(const std::vector<int>& visited) const;
  const std::vector<int>& pattern() const { return pattern_; }

 private:
  static bool matchesInOrder(std::vector<int> copy, const std::vector<int>& visited);
  std::vector<int> pattern_;
};

}  // namespace qwd
