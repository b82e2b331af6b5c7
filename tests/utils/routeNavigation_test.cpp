// The navigator's state walking the bundled first area: the village (0), the
// road (1), the cave (2) where the first route ends and the second begins,
// the hill road (3), the town (4) and the port (5) with the way into the
// second area.
#include "utils/routeNavigation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../models/OfflineFacadeFixture.h"
#include "models/TempStore.h"

namespace {

using platform::Value;
using qwd::routeNavigation;
using testfacade::areaState;
using testfacade::placeState;
using testfacade::routeState;
using testfacade::situation;

class routeNavigationTest : public testfacade::OfflineFacadeFixture {
 protected:
  // Routes and places that are not listed count as not opened and not cleared. The second area
  // always has its first route opened, and only its visited flag varies.
  void signInWith(platform::Value::List a1Routes, platform::Value::List a1Places, bool a2Visited = false) {
    signIn({{"situation", situation({areaState("A1", true, std::move(a1Routes), std::move(a1Places)),
                                     areaState("A2", a2Visited, {routeState("A2_R1", true)}, {})})}});
  }
  static platform::Value::List allA1Routes() {
    return {routeState("A1_R1", true), routeState("A1_R2", true), routeState("A1_R3", true)};
  }
  // Returns a new navigator for area index 0 by value, so moves made on one navigator do not carry
  // over to the next.
  routeNavigation navigator(double point) const {
    return routeNavigation(facade->areaArray, 0, point, routeNavigation::Progress::of(*facade));
  }
  void TearDown() override {
    qwd::TempStore::resetClassState();
    OfflineFacadeFixture::TearDown();
  }
};

TEST_F(routeNavigationTest, WalksThroughTheJunctionAndSwitchesRoutesThere) {
  signInWith(allA1Routes(), {placeState("A1_P1", true), placeState("A1_P2", true), placeState("A1_P3", true)});
  routeNavigation nav = navigator(2);
  ASSERT_TRUE(nav.hasRoute());
  // Place 2 is index 2 of the first route and index 0 of the second. The later route is taken, so
  // there is nothing before it, and the way back along the first route is reached only through the
  // branch.
  EXPECT_EQ(nav.route_num(), 1u);
  EXPECT_EQ(nav.pcount(), 0u);
  EXPECT_TRUE(nav.showsBranch());
  EXPECT_FALSE(nav.showsPrev());
  EXPECT_TRUE(nav.showsNext());

  // The branch changes the route and keeps the place: from {1, 0} to {0, 2}, which is the end of
  // the first route, so next and prev swap their visibility.
  ASSERT_TRUE(nav.pressBranch());
  EXPECT_EQ(nav.route_num(), 0u);
  EXPECT_EQ(nav.pcount(), 2u);
  EXPECT_FALSE(nav.showsNext());
  EXPECT_TRUE(nav.showsPrev());

  // A move returns the new place number, not the index. Place 1 lies on one route only, so a
  // branch press there is refused.
  EXPECT_EQ(nav.prev(), 1.0);
  EXPECT_FALSE(nav.showsBranch());
  EXPECT_FALSE(nav.pressBranch());
  EXPECT_EQ(nav.placeObject()->staticID, "A1_P2");
  EXPECT_EQ(nav.prev(), 0.0);
  // A refused step leaves the position alone, as the next step shows by going from 0 to 1.
  EXPECT_EQ(nav.prev(), std::nullopt);

  EXPECT_EQ(nav.next(), 1.0);
  EXPECT_EQ(nav.next(), 2.0);
  EXPECT_TRUE(nav.showsBranch());
  ASSERT_TRUE(nav.pressBranch());
  EXPECT_EQ(nav.route_num(), 1u);
  // Onto the first uncleared place, and no further.
  EXPECT_EQ(nav.next(), 3.0);
  // Place numbers count from 0 and the static IDs from 1, so place 3 is A1_P4. It is not cleared
  // and neither is place 4, so no step on is offered, while the step back to the cleared place 2
  // is.
  EXPECT_FALSE(nav.placeCleared());
  EXPECT_FALSE(nav.showsNext());
  EXPECT_TRUE(nav.showsPrev());
  EXPECT_FALSE(nav.areaLink());
}

TEST_F(routeNavigationTest, TheClearedPortOffersTheWayIntoTheUnvisitedArea) {
  // A1_P5 and A1_P6 are places 4 and 5, and the port is index 1 of the third route.
  signInWith(allA1Routes(), {placeState("A1_P5", true), placeState("A1_P6", true)});
  const routeNavigation nav = navigator(5);
  EXPECT_EQ(nav.route_num(), 2u);
  EXPECT_EQ(nav.pcount(), 1u);
  const auto link = nav.areaLink();
  ASSERT_TRUE(link);
  EXPECT_STREQ(link->frame(), "next");
  const auto crossing = nav.crossing(*link);
  // The crossing leads to place 0 of area index 1. The area is named for marking, and its intro is
  // due, only because it has not been visited.
  EXPECT_EQ(crossing.area, 1u);
  EXPECT_EQ(crossing.place, 0.0);
  EXPECT_EQ(crossing.areaToMark, "A2");
  EXPECT_TRUE(crossing.intro);

  // With the second area visited the link is still offered, but the crossing marks nothing and
  // plays no intro.
  signInWith(allA1Routes(), {placeState("A1_P5", true), placeState("A1_P6", true)}, true);
  const auto again = navigator(5).crossing(*navigator(5).areaLink());
  EXPECT_EQ(again.areaToMark, std::nullopt);
  EXPECT_FALSE(again.intro);
}

TEST_F(routeNavigationTest, APlaceOnNoOpenedRouteShowsTheFirstOpenedRoute) {
  signInWith({routeState("A1_R1", true)}, {});
  const routeNavigation nav = navigator(5);
  ASSERT_TRUE(nav.hasRoute());
  EXPECT_EQ(nav.route_num(), 0u);
  // Place 5 is not on the only opened route, so the navigator reports place 0, the start of that
  // route, and not the place it was given.
  EXPECT_EQ(nav.place(), 0.0);
  EXPECT_EQ(nav.placeObject()->staticID, "A1_P1");
}

TEST_F(routeNavigationTest, WithoutAnOpenedRouteThereIsNothingToShowOrMove) {
  signInWith({}, {});
  routeNavigation nav = navigator(0);
  EXPECT_FALSE(nav.hasRoute());
  // Place 0 is a real place, so having none is told by NaN. NaN never compares equal, hence the
  // isnan check.
  EXPECT_TRUE(std::isnan(nav.place()));
  EXPECT_EQ(nav.placeObject(), nullptr);
  EXPECT_FALSE(nav.showsNext());
  EXPECT_FALSE(nav.showsPrev());
  EXPECT_EQ(nav.next(), std::nullopt);
  EXPECT_EQ(nav.prev(), std::nullopt);
  EXPECT_FALSE(nav.pressBranch());
  EXPECT_FALSE(nav.areaLink());
  // An area index beyond the list gives a navigator without a route, not an exception.
  EXPECT_FALSE(routeNavigation(facade->areaArray, 99, 0, routeNavigation::Progress::of(*facade)).hasRoute());
}

TEST_F(routeNavigationTest, KeepsItsOwnAreasWhenTheFacadeRebuildsItsList) {
  signInWith(allA1Routes(), {placeState("A1_P1", true)});
  routeNavigation nav = navigator(0);
  // The navigator must hold on to its areas itself: a reference into the facade's list would have
  // nothing to read after this.
  facade->areaArray.clear();
  EXPECT_EQ(nav.next(), 1.0);
  ASSERT_TRUE(nav.placeObject());
  EXPECT_EQ(nav.placeObject()->staticID, "A1_P2");
}

}  // namespace
