// The branch button where routes meet.
#include "utils/routeBranch.h"

#include <gtest/gtest.h>

#include <set>

#include "utils/routeStep.h"

namespace {

using qwd::RecordedRoutes;
using qwd::RoutePosition;
using qwd::routeBranch;

// A position is a route's index and the index of the place within that route. Place 2 is the last
// entry of route 0 and the first of route 1, so the presses alternate between {0, 2} and {1, 0}.
TEST(routeBranchTest, AtAJunctionThePressSwitchesBetweenTheRoutesAndBack) {
  const RecordedRoutes routes{{0, 1, 2}, {2, 3, 4}};
  const std::set<double> cleared{1};
  const auto isCleared = [&](double place) { return cleared.count(place) > 0; };
  routeBranch branch;
  ASSERT_TRUE(branch.check(routes, 2));
  // Standing on the second route at its start: no way back there.
  EXPECT_FALSE(qwd::routeStep::showsPrev(routes[1], 0, isCleared));

  const auto first = branch.press(routes, 1, 2);
  ASSERT_EQ(first, (RoutePosition{0, 2}));
  EXPECT_FALSE(qwd::routeStep::showsNext(routes[0], first->pcount, isCleared));
  EXPECT_TRUE(qwd::routeStep::showsPrev(routes[0], first->pcount, isCleared));

  EXPECT_EQ(branch.press(routes, 0, 2), (RoutePosition{1, 0}));
  EXPECT_EQ(branch.press(routes, 1, 2), (RoutePosition{0, 2}));
}

TEST(routeBranchTest, IsOfferedOnlyAtTheHighestSharedPlace) {
  struct Case {
    const char* name;
    RecordedRoutes routes;
    double q;
    bool shown;
  };
  // Routes 0-1-4 and 0-2-3-4 share places 0 and 4, and the button belongs to 4 alone. An unopened
  // route is an empty list that keeps its slot.
  const Case cases[] = {
      {"routes sharing both ends: the lower end", {{0, 1, 4}, {0, 2, 3, 4}}, 0, false},
      {"routes sharing both ends: the higher end", {{0, 1, 4}, {0, 2, 3, 4}}, 4, true},
      {"a place on one route", {{0, 1, 2}, {2, 3, 4}}, 1, false},
      {"a route not opened does not count", {{0, 1, 2}, {}}, 2, false},
      {"three routes through one place", {{0, 5}, {1, 5}, {5, 6}}, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routeBranch branch;
    EXPECT_EQ(branch.check(c.routes, c.q), c.shown);
    EXPECT_EQ(branch.shown(), c.shown);
  }
  EXPECT_EQ(routeBranch::sharedPlace({{0, 1, 4}, {0, 2, 3, 4}}, {0, 1}), 4.0);
  // The empty second route is skipped but still counted, so the later routes keep indices 2 and 3.
  EXPECT_EQ(routeBranch::routesThrough({{0, 5}, {}, {1, 5}, {5, 6}}, 5), (std::vector<size_t>{0, 2, 3}));
}

TEST(routeBranchTest, CyclesThroughThreeRoutesAndDoesNothingWhileHidden) {
  const RecordedRoutes routes{{0, 5}, {1, 5}, {5, 6}};
  routeBranch branch;
  // No check has run yet, so the button is hidden and the press gives no position.
  EXPECT_EQ(branch.press(routes, 2, 5), std::nullopt);
  ASSERT_TRUE(branch.check(routes, 5));
  // From the last route the counter stays at the first.
  EXPECT_EQ(branch.press(routes, 2, 5), (RoutePosition{0, 1}));
  EXPECT_EQ(branch.press(routes, 0, 5), (RoutePosition{1, 1}));
  // Place 5 is the second entry of the first two routes but the first entry of the third, hence
  // index 0 here.
  EXPECT_EQ(branch.press(routes, 1, 5), (RoutePosition{2, 0}));
  EXPECT_EQ(branch.press(routes, 2, 5), (RoutePosition{0, 1}));
  // Moving off the shared place hides the button again.
  EXPECT_FALSE(branch.check(routes, 6));
  EXPECT_EQ(branch.press(routes, 2, 6), std::nullopt);
}

}  // namespace
