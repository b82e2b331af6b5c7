// The close view and the centring of the party thumbnails.
#include "utils/mapCamera.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qwd::mapCamera;

// A team of `members` laid out as the area map lays it: `columns` cells
// 90 px apart, 80 px wide, all rows on one y.
std::vector<mapCamera::Thumb> team(size_t members, size_t columns) {
  std::vector<mapCamera::Thumb> thumbs;
  for (size_t i = 0; i < members; ++i) thumbs.push_back({static_cast<double>(i % columns) * 90, 10, 80});
  return thumbs;
}

TEST(mapCameraTest, TheCloseViewCentresThePlaceOnTheTiltedMap) {
  EXPECT_EQ(mapCamera::closeView(120), (mapCamera::View{180, 300, 5000, 65}));
  EXPECT_TRUE(mapCamera::isTilted(65));
  EXPECT_FALSE(mapCamera::isTilted(0));
}

TEST(mapCameraTest, TheThumbnailsAreCentredOnThePlaceByTeamSize) {
  struct Case {
    size_t members, columns;
    double centre;
  };
  const Case cases[] = {{1, 1, 40}, {2, 2, 85}, {3, 2, 85}, {4, 2, 85}, {5, 3, 130}, {6, 3, 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    const auto thumbs = team(c.members, c.columns);
    EXPECT_EQ(mapCamera::groupCentre(thumbs), c.centre);
    EXPECT_EQ(mapCamera::thumbShift(thumbs, 500, 400), (mapCamera::Shift{500 - c.centre, 390}));
  }
  EXPECT_EQ(mapCamera::thumbShift({}, 500, 400), std::nullopt);
}

}  // namespace
