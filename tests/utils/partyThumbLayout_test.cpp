// The party thumbnails' cells on the area map, and the camera's centring of
// the group laid out that way.
#include "utils/partyThumbLayout.h"

#include <gtest/gtest.h>

#include "utils/mapCamera.h"

namespace {

using qwd::partyThumbLayout;
using Cell = partyThumbLayout::Cell;

TEST(partyThumbLayoutTest, ColumnsAndCellsByTeamSize) {
  struct Case {
    size_t members, columns;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {1, 1, {{0, 100}}},
      {2, 2, {{0, 100}, {90, 100}}},
      {3, 2, {{0, 100}, {90, 100}, {0, 190}}},
      {4, 2, {{0, 100}, {90, 100}, {0, 190}, {90, 190}}},
      {5, 3, {{0, 100}, {90, 100}, {180, 100}, {0, 190}, {90, 190}}},
      {6, 3, {{0, 100}, {90, 100}, {180, 100}, {0, 190}, {90, 190}, {180, 190}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    EXPECT_EQ(partyThumbLayout::columns(c.members), c.columns);
    EXPECT_EQ(partyThumbLayout::cells(c.members), c.cells);
  }
  EXPECT_TRUE(partyThumbLayout::cells(0).empty());
}

TEST(partyThumbLayoutTest, TheCameraCentresTheMiddleColumnOnThePlace) {
  // Five members: rows of three and two; the centre is the second cell's.
  std::vector<qwd::mapCamera::Thumb> thumbs;
  for (const Cell& cell : partyThumbLayout::cells(5)) thumbs.push_back({cell.x, 0, partyThumbLayout::SIZE});
  EXPECT_EQ(qwd::mapCamera::groupCentre(thumbs), 130.0);
}

}  // namespace
