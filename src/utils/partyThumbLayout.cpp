/*
 * Places thumbnails by index: the remainder by the column count gives x, the quotient the depth.
 */
#include "utils/partyThumbLayout.h"

#include <algorithm>

namespace qwd {

size_t partyThumbLayout::columns(size_t members) {
  if (members == 0) return 0;
  return COLUMNS[std::min(members, COLUMNS.size()) - 1];
}

std::vector<partyThumbLayout::Cell> partyThumbLayout::cells(size_t members) {
  std::vector<Cell> out;
  const size_t perRow = columns(members);
  for (size_t i = 0; i < members; ++i) {
    // With 5 members in 3 columns, index 4 lands at x 90, z 190.
    out.push_back({static_cast<double>(i % perRow) * PITCH, FIRST_ROW_Z + static_cast<double>(i / perRow) * PITCH});
  }
  return out;
}

}  // namespace qwd
