/*
 * Loads story events and their relations from CSV text and checks the values that the builds
 * derive. StoryEvent turns its text columns into numbers, flags and paired lists, while
 * StoryEventRelation writes links onto existing events, so the events must be built first. A
 * broken number list or a relation for an unknown event makes the build throw.
 */
#include "models/relations/StoryEventRelation.h"

#include <gtest/gtest.h>

#include <ctime>

#include "models/statics/StoryEvent.h"
#include "platform/core/Error.h"
#include "support/CatalogueRows.h"

namespace {

using namespace qwd;
using testsupport::buildAll;
using testsupport::loadCsv;

const char* kHeader =
    "staticID,name,indexInTheType,isOpenedByDefaultBool,appearanceSIDsToBeUpdatedDesc,indexesOfDescStr,"
    "chapterToCome,datetimeToEnableStr,datetimeToDisableStr\n";

class StoryEventTest : public testsupport::CatalogueTest {};

TEST_F(StoryEventTest, ColumnsAndSort) {
  loadCsv<StoryEvent>(std::string(kHeader) +
                      "e3,,3,1,\"a,b\",3,,2014-07-01 12:00:00,\n"
                      "e1,,1,0,a,\"2,4\",2,,\n"
                      "none,,,,,,,,\n");
  buildAll<StoryEvent>();
  auto e3 = StoryEvent::findOneBySID("e3");
  // The column counts from 1 and the field from 0: 3 becomes 2.
  EXPECT_EQ(e3->indexInTheType, 2);
  EXPECT_TRUE(e3->isOpenedByDefault);
  EXPECT_FALSE(StoryEvent::findOneBySID("e1")->isOpenedByDefault);
  EXPECT_FALSE(StoryEvent::findOneBySID("none")->isOpenedByDefault);
  using L = platform::Value::List;
  // Appearances and description indexes are paired by position, and the shorter list is filled
  // with null: "a,b" with 3 gives (a, 3), (b, null), and a with "2,4" gives (a, 2), (null, 4).
  EXPECT_EQ(e3->appearanceSIDsAndIndexOfDescToBeUpdated, (L{L{"a", 3}, L{"b", nullptr}}));
  EXPECT_EQ(StoryEvent::findOneBySID("e1")->appearanceSIDsAndIndexOfDescToBeUpdated, (L{L{"a", 2}, L{nullptr, 4}}));
  EXPECT_EQ(StoryEvent::findOneBySID("none")->appearanceSIDsAndIndexOfDescToBeUpdated, L{});
  EXPECT_EQ(StoryEvent::findOneBySID("none")->chapterToCome, 0);
  EXPECT_EQ(e3->datetimeToEnableStr, "2014/07/01 12:00:00");
  EXPECT_TRUE(e3->datetimeToEnable);
  EXPECT_FALSE(e3->datetimeToDisable);
  StoryEvent::sort();
  std::vector<std::string> order;
  for (const auto& e : StoryEvent::instances()) order.emplace_back(*e->staticID);
  EXPECT_EQ(order, (std::vector<std::string>{"none", "e1", "e3"}));
}

TEST_F(StoryEventTest, BadNumberListFailsTheBuild) {
  loadCsv<StoryEvent>(std::string(kHeader).append("e,,1,0,a,\"1,x\",,,\n"));
  EXPECT_THROW(buildAll<StoryEvent>(), platform::Error);
}

TEST_F(StoryEventTest, RelationReplacesTheEightFields) {
  loadCsv<StoryEvent>(std::string(kHeader) + "e1,,1,,,,,,\ne2,,2,,,,,,\ne3,,3,,,,,,\n");
  buildAll<StoryEvent>();
  loadCsv<StoryEventRelation>(
      "eventSID,eventSIDsConditionalToPlayStr,eventSIDsToBeOpenedStr,eventSIDsToBePlayedStr\n"
      "e2,e3,e3,e3\n"
      "e2,e1,\"[e3, ghost]\",\n");
  buildAll<StoryEventRelation>();
  auto e2 = StoryEvent::findOneBySID("e2");
  // The second e2 row replaces the first, so e3 is gone here, and its empty last column clears the
  // events to be played.
  EXPECT_EQ(e2->eventSIDsConditionalToPlayStr, "e1");
  ASSERT_EQ(e2->eventsConditionalToPlay.size(), 1u);
  EXPECT_EQ(e2->eventsConditionalToPlay[0]->staticID, "e1");
  EXPECT_EQ(e2->eventSIDsToBeOpened, (std::vector<qwd::Text>{"e3", "ghost"}));
  // The unknown key keeps its place as a null event, so the keys and the events share their
  // indexes.
  EXPECT_FALSE(e2->eventsToBeOpened[1]);
  EXPECT_TRUE(e2->eventSIDsToBePlayed.empty());
  EXPECT_TRUE(e2->eventsToBePlayed.empty());
  EXPECT_TRUE(StoryEvent::findOneBySID("e1")->eventsConditionalToPlay.empty());
  loadCsv<StoryEventRelation>("eventSID,eventSIDsConditionalToPlayStr\nghost,e1\n");
  EXPECT_THROW(buildAll<StoryEventRelation>(), platform::Error);
}

}  // namespace
