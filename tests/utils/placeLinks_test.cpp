// Links between areas at the ends of routes, over the bundled areas:
// A1_R3 (places 4, 5) leads into A2_R1 (places 0, 1, 2), which leads back.
#include "utils/placeLinks.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "../models/OfflineFacadeFixture.h"
#include "models/TempStore.h"

namespace {

using qwd::placeLinks;

// Runs the link rules over the bundled areas, with the player's progress held in two sets that a
// test changes before it calls links or offer.
class placeLinksTest : public testfacade::OfflineFacadeFixture {
 protected:
  std::set<std::string> visited{"A1"};
  std::set<std::string> opened{"A1_R1", "A1_R2", "A1_R3", "A2_R1", "A5_R2", "A6_R1"};

  // The query searches the set when it is called, so a change to visited counts from the next
  // lookup on. It captures this and must not outlive the fixture.
  placeLinks::AreaQuery isVisited() const {
    return [this](const std::string& sid) { return visited.count(sid) > 0; };
  }
  placeLinks::RouteQuery isOpened() const {
    return [this](const std::string& sid) { return opened.count(sid) > 0; };
  }
  placeLinks::Links links(size_t area, double place) const {
    return placeLinks::lookUp(facade->areaArray, area, place, isVisited());
  }
  // The place number doubles as the index into the area's pointArray, where at() throws past the
  // end. The place's own label is passed on because an uncleared town and an uncleared road get
  // different offers.
  std::optional<placeLinks::Offer> offer(size_t area, double place, bool cleared) const {
    const auto& p = facade->areaArray.at(area).pointArray.at(static_cast<size_t>(place));
    return placeLinks::offer(facade->areaArray, links(area, place), cleared, p->label, isOpened());
  }
  void TearDown() override {
    // TempStore's state is static and would otherwise carry over into the next test.
    qwd::TempStore::resetClassState();
    OfflineFacadeFixture::TearDown();
  }
};

TEST_F(placeLinksTest, ALinkForwardIntoAnUnvisitedAreaMarksItAndPlaysTheIntro) {
  const placeLinks::Links port = links(0, 5);
  ASSERT_TRUE(port.next);
  EXPECT_FALSE(port.prev);
  EXPECT_EQ(port.next->area, 1u);
  // The route is an index among the target area's routes, so 0 stands for A2_R1, and the arrival
  // going forward is that route's first place.
  EXPECT_EQ(port.next->route, 0);
  EXPECT_EQ(port.next->arrival, 0.0);
  EXPECT_TRUE(port.next->firstVisit);

  const auto offered = offer(0, 5, true);
  ASSERT_TRUE(offered);
  EXPECT_STREQ(offered->frame(), "next");
  const placeLinks::Crossing crossing = placeLinks::crossing(facade->areaArray, *offered, isVisited());
  EXPECT_EQ(crossing.area, 1u);
  EXPECT_EQ(crossing.place, 0.0);
  EXPECT_EQ(crossing.areaToMark, "A2");
  EXPECT_TRUE(crossing.intro);
}

TEST_F(placeLinksTest, TheSameLinkIntoAVisitedAreaSendsNothingAndPlaysNoIntro) {
  visited.insert("A2");
  const auto offered = offer(0, 5, true);
  ASSERT_TRUE(offered);
  EXPECT_FALSE(offered->target.firstVisit);
  const placeLinks::Crossing crossing = placeLinks::crossing(facade->areaArray, *offered, isVisited());
  EXPECT_EQ(crossing.areaToMark, std::nullopt);
  EXPECT_FALSE(crossing.intro);
}

// With just A2 visited, A1 still has to be marked, yet no intro plays: a first visit is not enough
// when the link leads back. The arrival is place 5, the end of A1_R3, which has index 2 in its
// area.
TEST_F(placeLinksTest, ALinkBackArrivesAtTheLastPlaceAndNeverPlaysTheIntro) {
  visited = {"A2"};
  const placeLinks::Links road = links(1, 0);
  EXPECT_FALSE(road.next);
  ASSERT_TRUE(road.prev);
  EXPECT_EQ(road.prev->area, 0u);
  EXPECT_EQ(road.prev->route, 2);
  EXPECT_EQ(road.prev->arrival, 5.0);

  const auto offered = offer(1, 0, true);
  ASSERT_TRUE(offered);
  EXPECT_STREQ(offered->frame(), "prev");
  const placeLinks::Crossing crossing = placeLinks::crossing(facade->areaArray, *offered, isVisited());
  EXPECT_EQ(crossing.area, 0u);
  EXPECT_EQ(crossing.place, 5.0);
  EXPECT_EQ(crossing.areaToMark, "A1");
  EXPECT_FALSE(crossing.intro);
}

TEST_F(placeLinksTest, TheAreaLinkByPlaceAndProgress) {
  struct Case {
    const char* name;
    size_t area;
    double place;
    bool cleared;
    bool offered;
    bool forward;
  };
  // Clearing matters at a route's end, where the way on stays shut without it. At a route's head
  // the label matters too: an uncleared road still offers the way back, an uncleared town does
  // not. Where nothing is offered, the last column is not compared.
  const Case cases[] = {
      {"a cleared port at a route's end", 0, 5, true, true, true},
      {"an uncleared port at a route's end: no way on", 0, 5, false, false, false},
      {"an uncleared road at a route's head: the way back", 1, 0, false, true, false},
      {"an uncleared town at a route's head: no link", 5, 0, false, false, false},
      {"a cleared town at a route's head: the way back", 5, 0, true, true, false},
      {"an uncleared road at a route's end: no way on", 2, 5, false, false, false},
      {"a place without links", 0, 2, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto offered = offer(c.area, c.place, c.cleared);
    ASSERT_EQ(offered.has_value(), c.offered);
    if (offered) {
      EXPECT_EQ(offered->forward, c.forward);
    }
  }
}

// The lookup still finds the link, because it is given visits and not opened routes; it is the
// offer that holds the link back.
TEST_F(placeLinksTest, NoAreaLinkWhileTheLinkedRouteIsNotOpened) {
  opened.erase("A2_R1");
  EXPECT_TRUE(links(0, 5).next);
  EXPECT_FALSE(offer(0, 5, true));
}

TEST_F(placeLinksTest, AnAreaWithoutIntroPicturesOpensWithoutAnIntro) {
  auto areas = facade->areaArray;
  // A2 is unvisited, so it is still marked; the empty slides alone suppress the intro.
  areas.at(1).slides.clear();
  const placeLinks::Links port = placeLinks::lookUp(areas, 0, 5, isVisited());
  const auto offered = placeLinks::offer(areas, port, true, "port", isOpened());
  ASSERT_TRUE(offered);
  const placeLinks::Crossing crossing = placeLinks::crossing(areas, *offered, isVisited());
  EXPECT_EQ(crossing.areaToMark, "A2");
  EXPECT_FALSE(crossing.intro);
}

// Bad data is caught at two stages. An unknown area yields no link from lookUp, while a known area
// with an unmatched route yields a link with route -1, which offer then refuses.
TEST_F(placeLinksTest, ALinkTheMasterDataCannotResolveIsNoLink) {
  auto areas = facade->areaArray;
  areas.at(0).routeData.at(2).next_area = 99;  // no such area
  EXPECT_FALSE(placeLinks::lookUp(areas, 0, 5, isVisited()).next);
  areas.at(0).routeData.at(2).next_area = 2;
  // NaN compares equal to nothing, itself included, so no route number can match it.
  areas.at(0).routeData.at(2).np = std::numeric_limits<double>::quiet_NaN();  // not among A2's routes
  const placeLinks::Links port = placeLinks::lookUp(areas, 0, 5, isVisited());
  ASSERT_TRUE(port.next);
  EXPECT_EQ(port.next->route, -1);
  EXPECT_FALSE(placeLinks::offer(areas, port, true, "port", isOpened()));
  EXPECT_FALSE(placeLinks::lookUp(areas, 42, 0, isVisited()).next);
}

}  // namespace
