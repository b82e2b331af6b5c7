// The route the navigator puts the player on, over small route tables and
// the bundled areas.
#include "utils/routeChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../models/OfflineFacadeFixture.h"
#include "models/TempStore.h"

namespace {

using qwd::RecordedRoutes;
using qwd::RoutePosition;
using qwd::routeChoice;

// One table row. Each inner list of routes holds the place numbers along one route, and an empty
// list stands for a route that is not opened. The expected pair is the route's index, then the
// index within that route, and nullopt means that no route can be shown.
struct ChoiceCase {
  const char* name;
  RecordedRoutes routes;
  double point;
  std::optional<RoutePosition> expected;
};

TEST(routeChoiceTest, ChoosesTheRouteAndIndexOfTheCurrentPlace) {
  const ChoiceCase cases[] = {
      {"where one route ends and the next begins, the later route at 0", {{0, 1, 2}, {2, 3, 4}}, 2, RoutePosition{1, 0}},
      {"inside the first route", {{0, 1, 2}, {2, 3, 4}}, 1, RoutePosition{0, 1}},
      {"at the end of the second route", {{0, 1, 2}, {2, 3, 4}}, 4, RoutePosition{1, 2}},
      {"a branch from the group's head", {{0, 1, 2, 5}, {0, 3, 4}}, 3, RoutePosition{1, 1}},
      {"a branch into the group's tail", {{0, 1, 5}, {2, 3, 5}}, 5, RoutePosition{1, 2}},
      {"inside a later group only when nothing was chosen", {{0, 3}, {1, 3, 5}}, 3, RoutePosition{0, 1}},
      {"inside a later group when nothing was chosen", {{0, 2}, {1, 3, 5}}, 3, RoutePosition{1, 1}},
      {"a route not opened is skipped", {{}, {2, 3, 4}}, 2, RoutePosition{1, 0}},
      {"on no opened route: the first opened route at its start", {{}, {2, 3, 4}, {4, 5}}, 0, RoutePosition{1, 0}},
      {"no route opened", {{}, {}}, 0, std::nullopt},
      {"no routes", {}, 0, std::nullopt},
  };
  // A later route replaces an earlier match only when the point is at one of its ends. Point 3 in
  // {0, 3} and {1, 3, 5} stays at {0, 1}, because 3 lies in the middle of the second route, while
  // point 5 in {0, 1, 5} and {2, 3, 5} moves on to {1, 2}.
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(routeChoice::choose(c.routes, c.point), c.expected);
  }
}

class routeChoiceAreaTest : public testfacade::OfflineFacadeFixture {
 protected:
  // The store keeps state on the class, which outlives the fixture object, so it is reset here
  // before the base tears down.
  void TearDown() override {
    qwd::TempStore::resetClassState();
    OfflineFacadeFixture::TearDown();
  }
};

TEST_F(routeChoiceAreaTest, RecordsOnlyTheOpenedRoutesOfTheArea) {
  using testfacade::areaState;
  using testfacade::routeState;
  using testfacade::situation;
  signIn({{"situation", situation({areaState("A1", true, {routeState("A1_R1", true), routeState("A1_R2", true),
                                                          routeState("A1_R3", false)},
                                            {})})}});
  const auto opened = [this](const std::string& sid) { return facade->isRouteOpened(sid); };
  // The unopened third route keeps its slot as an empty list, so an index into the recorded routes
  // is still the route's index in the area.
  const RecordedRoutes routes = routeChoice::record(facade->areaArray.at(0), opened);
  EXPECT_EQ(routes, (RecordedRoutes{{0, 1, 2}, {2, 3, 4}, {}}));
  // The cave where the first route ends and the second begins.
  EXPECT_EQ(routeChoice::choose(routes, 2), (RoutePosition{1, 0}));
  // The port on the route not opened: the first route's village.
  EXPECT_EQ(routeChoice::choose(routes, 5), (RoutePosition{0, 0}));
}

}  // namespace
