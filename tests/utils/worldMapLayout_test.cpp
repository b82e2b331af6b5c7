// The world map's quadrant and area-button tables.
#include "utils/worldMapLayout.h"

#include <gtest/gtest.h>

namespace {

using qwd::worldMapLayout;

TEST(WorldMapLayout, TheQuadrantHoldingAnArea) {
  struct Row {
    size_t area, quadrant;
  };
  // The rows take the edges of each range: 0 to 4, 5 to 12, 13 to 18 and 19 to 24. Areas 25 and 99
  // lie past the last range and fall back to quadrant 0.
  const Row rows[] = {{0, 0}, {4, 0}, {5, 1}, {7, 1}, {12, 1}, {13, 2}, {18, 2}, {19, 3}, {24, 3}, {25, 0}, {99, 0}};
  for (const Row& r : rows) EXPECT_EQ(worldMapLayout::quadrantOf(r.area), r.quadrant) << r.area;
  // Area 7 starts on the picture of quadrant 1, the map moved to (0, -841).
  const auto& q = worldMapLayout::QUADRANTS[worldMapLayout::quadrantOf(7)];
  EXPECT_EQ(q.picture, 2);
  EXPECT_EQ(-q.x, 0);
  EXPECT_EQ(-q.y, -841);
}

TEST(WorldMapLayout, AreaButtonsStandWhereTheTableSaysAndAreasPastItHaveNone) {
  ASSERT_TRUE(worldMapLayout::areaButton(0));
  EXPECT_EQ(*worldMapLayout::areaButton(0), (platform::Point{368.05, 178.9}));
  EXPECT_EQ(*worldMapLayout::areaButton(11), (platform::Point{638.15, 1028.25}));
  // The table ends at area 11, so 12 is the first without a button.
  EXPECT_FALSE(worldMapLayout::areaButton(12));
  EXPECT_FALSE(worldMapLayout::areaButton(24));
}

TEST(WorldMapLayout, TheDragBounds) {
  const platform::Rect b = worldMapLayout::dragBounds();
  EXPECT_EQ(b.x, -1200);
  // A Rect holds a corner and a size, so the upper limit is their sum: -1200 + 1200 = 0.
  EXPECT_EQ(b.x + b.width, 0);
  EXPECT_EQ(b.y, -840);
  EXPECT_EQ(b.y + b.height, 0);
}

}  // namespace
