#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace qwd {

// Where the party thumbnails stand on the area map: rows filled left to
// right with the number of columns given by the team's size, cells 90 px
// apart, each row 90 px further back in depth, all rows on one y.
class partyThumbLayout {
 public:
  struct Cell {
    double x = 0, z = 0;
    bool operator==(const Cell&) const = default;
  };

  static constexpr double SIZE = 80;
  static constexpr double PITCH = 90;
  static constexpr double FIRST_ROW_Z = 100;
  // Columns by number of members, 1 to 6.
  static constexpr std::array<size_t, 6> COLUMNS{1, 2, 2, 2, 3, 3};

  // The columns for a team of `members` (a larger team uses the last row of
  // the table; none for an empty team).
  static size_t columns(size_t members);
  // The cells of a team of `members`, in team order, relative to the first.
  static std::vector<Cell> cells(size_t members);
};

}  // namespace qwd
