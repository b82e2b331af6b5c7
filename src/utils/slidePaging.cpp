/*
 * Turns remembered values and pointer distances into page numbers, always within the pages that
 * exist.
 */
#include "utils/slidePaging.h"

#include <algorithm>
#include <cmath>

namespace qwd {

std::optional<int> slidePaging::startPage(const platform::Value& memory, std::string_view type, int pageCount) {
  if (type != "party" && type != "story") return std::nullopt;
  if (!memory["items"].isRecord()) return std::nullopt;
  const platform::Value& remembered = type == "party" ? memory["items"]["party_num"] : memory["etc"]["story_num"];
  double n = 0;
  if (remembered.isNumber()) n = remembered.asNumber();
  else if (remembered.isText()) n = platform::textToNumber(remembered.asText());
  // NaN would pass through clamp, and casting it to int is undefined.
  if (std::isnan(n)) n = 0;
  const double last = std::max(0, pageCount - 1);
  // With 5 pages, 7.9 floors to 7 and gives 4, and -2 gives 0.
  return static_cast<int>(std::clamp(std::floor(n), 0.0, last));
}

int slidePaging::swipe(double dx) const {
  if (dx < -kSwipeThreshold && hasPrev()) return -1;
  if (dx > kSwipeThreshold && hasNext()) return 1;
  return 0;
}

}  // namespace qwd
