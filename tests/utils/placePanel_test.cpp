// The place panel's contents over the bundled places.
#include "utils/placePanel.h"

#include <gtest/gtest.h>

#include "../models/OfflineFacadeFixture.h"
#include "models/TempStore.h"

namespace {

using qwd::placePanel;

class placePanelTest : public testfacade::OfflineFacadeFixture {
 protected:
  void TearDown() override {
    qwd::TempStore::resetClassState();
    OfflineFacadeFixture::TearDown();
  }
};

// The icon frame is the weekday plus one: weekday 0 gives frame 1 and weekday 6 gives frame 7. The
// cost is a dash, not a number.
TEST_F(placePanelTest, TheColosseumShowsNoStaminaAndTodaysWeekdayIcon) {
  const qwd::PlaceObject colosseo = facade->getThePlaceObject("A5_P4");
  const std::pair<int, int> days[] = {{0, 1}, {3, 4}, {6, 7}};
  for (const auto& [weekday, frame] : days) {
    SCOPED_TRACE(weekday);
    const placePanel::Content c = placePanel::contentOf(colosseo, false, 0, weekday);
    EXPECT_TRUE(c.questPanel);
    EXPECT_EQ(c.title, colosseo.name_id);
    EXPECT_EQ(c.st, "-");
    EXPECT_EQ(c.labelFrame, "colosseo");
    EXPECT_EQ(c.ciconFrame, frame);
  }
}

TEST_F(placePanelTest, ARoadShowsItsCostAndProgress) {
  const qwd::PlaceObject road = facade->getThePlaceObject("A1_P2");
  ASSERT_EQ(road.mission.size(), 3u);
  const placePanel::Content fresh = placePanel::contentOf(road, false, 0, 2);
  EXPECT_TRUE(fresh.questPanel);
  EXPECT_FALSE(fresh.clearShown);
  EXPECT_EQ(fresh.barWidth, 0);
  EXPECT_EQ(fresh.st, platform::numberToText(road.st));
  EXPECT_EQ(fresh.labelFrame, "road");
  EXPECT_EQ(fresh.ciconFrame, std::nullopt);

  // A full bar is 80 wide, so one of the road's three missions done gives 80 / 3, about 26.7. Once
  // the place is cleared the bar is full whatever the mission number, as the same 1 shows below.
  // The three missions are asserted above because this figure depends on them.
  EXPECT_DOUBLE_EQ(placePanel::contentOf(road, false, 1, 2).barWidth, 80.0 / 3);
  const placePanel::Content cleared = placePanel::contentOf(road, true, 1, 2);
  EXPECT_TRUE(cleared.clearShown);
  EXPECT_EQ(cleared.barWidth, 80);
}

// The title is filled in for the town panel as well, so it does not depend on questPanel being
// set.
TEST_F(placePanelTest, TownsAndPortsShowTheTownPanel) {
  for (const char* sid : {"A1_P1", "A1_P6"}) {
    SCOPED_TRACE(sid);
    const qwd::PlaceObject town = facade->getThePlaceObject(sid);
    const placePanel::Content c = placePanel::contentOf(town, false, 0, 0);
    EXPECT_FALSE(c.questPanel);
    EXPECT_EQ(c.title, town.name_id);
  }
}

}  // namespace
