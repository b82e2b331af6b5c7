/*
 * Reads a pattern into cell indexes and tests a stroke against it by striking off pattern entries
 * as the visited cells reach them.
 */
#include "utils/gestureMatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Error.h"

namespace qwd {

std::vector<int> gestureMatcher::parsePattern(const platform::Value& pattern) {
  std::vector<int> cells;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const platform::Value& entry = pattern[i];
    // NaN stands for "not read": an entry that is neither a number nor non-empty text keeps it and
    // is refused below, as 3.5, -1 and 49 are.
    double n = std::nan("");
    if (entry.isNumber()) n = entry.asNumber();
    else if (entry.isText() && !entry.asText().empty()) n = platform::textToNumber(entry.asText());
    if (!std::isfinite(n) || n != std::floor(n) || n < 0 || n >= kCells)
      throw platform::Error("gesture pattern entry " + std::to_string(i) + " (\"" + entry.toText() +
                            "\") is not a cell index from 0 to 48");
    cells.push_back(static_cast<int>(n));
  }
  return cells;
}

bool gestureMatcher::matches(const std::vector<int>& visited) const {
  if (pattern_.empty()) return false;
  std::vector<int> reversed(pattern_.rbegin(), pattern_.rend());
  return matchesInOrder(pattern_, visited) || matchesInOrder(std::move(reversed), visited);
}

bool gestureMatcher::matchesInOrder(std::vector<int> copy, const std::vector<int>& visited) {
  // With pattern 0, 1, 2 and visits 0, 0, 8, 1, 2, the second 0 and the 8 strike off nothing, and
  // the 2 empties the copy.
  for (int cell : visited) {
    for (size_t k = 0; k < copy.size(); ++k) {
      if (copy.front() == cell) {
        copy.erase(copy.begin());
        if (copy.empty()) return true;
      }
    }
  }
  return false;
}

}  // namespace qwd
