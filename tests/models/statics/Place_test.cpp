/*
 * Checks how the world's rows find each other: areas, places, missions, challenges, colosseum
 * fights and chapters. The fixture loads small linked tables with deliberate gaps, makes the key
 * dictionaries and then builds the rows that refer to one another. Places are left unbuilt, so
 * that tests can build them and look at the errors. The colosseum's bosses and rewards depend on
 * the current challenge in TempStore, which is static and is reset before and after each test.
 */
#include "models/statics/Place.h"

#include <gtest/gtest.h>

#include <memory>

#include "models/TempStore.h"
#include "models/statics/Area.h"
#include "models/statics/Challenge.h"
#include "models/statics/Chapter.h"
#include "models/statics/Colosseo.h"
#include "models/statics/Fortune.h"
#include "models/statics/Mission.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/SignedInPlayer.h"
#include "models/statics/StoryEvent.h"
#include "platform/core/Error.h"
#include "support/CatalogueRows.h"

namespace {

using namespace qwd;
using testsupport::buildAll;
using testsupport::loadCsv;

// Knows at most one cleared place, compared at the time of the call, so a test can change it after
// the player has been signed in.
class ClearedPlaces : public SignedInPlayer {
 public:
  double level() const override { return 1; }
  bool hasTaskCleared(std::string_view) const override { return false; }
  bool hasEventPlayed(std::string_view) const override { return false; }
  bool isPointCleared(std::string_view sid) const override { return sid == cleared; }
  std::string cleared;
};

// An empty result means that nothing was thrown. Only the platform's own error is caught; any
// other exception goes on and fails the test.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Error& e) {
    return e.message();
  }
  return "";
}

const char* kPlaceHeader = "staticID,name,areaSID,numInArea,type,buttonsToDisplayStr,coordinateStr,fortuneSIDForFirstBoss,rankOfTrapForEnemies\n";

class WorldTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    TempStore::resetCurrentChallenge();
    loadCsv<Area>("staticID,name,index\nA2,二,2\nA1,一,1\n");
    // The rows are out of order, and the gaps are meant: A1_P3 names a fortune that does not exist
    // and X_P1 an area that does not. A5_P4 belongs to area A1 in spite of its key, so sorting by
    // key would put it in the wrong spot.
    loadCsv<Place>(std::string(kPlaceHeader) +
                   "A2_P1,x,A2,0,road,,,f1,\n"
                   "A1_P3,c,A1,2,dungeon,\"0,1,2,3,4\",\"120,340\",nobody,3\n"
                   "A1_P1,a,A1,0,city,,,f1,\n"
                   "A1_P2,b,A1,1,port,,,f1,1\n"
                   "A5_P4,colosseum,A1,3,colosseo,,,f2,\n"
                   "X_P1,lost,X,0,road,,,,\n");
    // f0 and p0 are named by no other row. They stand first in their tables, so a result of f0 or
    // p0 can only come from the fallback to the first row.
    loadCsv<Fortune>("staticID,name\nf0,最初\nf1,一\nf2,二\nf3,三\n");
    loadCsv<PartyOfEnemy>("staticID,name\np0,最初\np1,一\np2,二\np3,三\nspare,予備\n");
    loadCsv<Challenge>(
        "staticID,name,weekday,partyOfEnemySIDAsBoss1,partyOfEnemySIDAsBoss2,partyOfEnemySIDAsBoss3,"
        "fortuneSIDForBoss1,fortuneSIDForBoss2,fortuneSIDForBoss3\n"
        "wed1,水一,wed,p1,,p3,f1,f3,\n"
        "wed2,水二,wed,p2,,,f2,,\n"
        "mon1,月,mon,p1,,,f1,,\n");
    loadCsv<Colosseo>(
        "staticID,challengeSID,indexInDay,partiesOfEnemyToBeSeenStr\n"
        "c1,wed1,1,\"p1,p2\"\nc2,wed1,2,p3\nc3,wed1,2,p1\nc4,wed2,1,p2\n");
    loadCsv<Mission>(
        "staticID,name,placeSID,number,partiesOfEnemyToBeSeenStr,partyOfEnemyAsBossStr,partyOfEnemyAsSpareBossStr,"
        "fortuneSIDOfBoxRank3\n"
        "m3b,,A1_P3,2,p1,,,\n"
        "m3a,,A1_P3,1,p1,p2,spare,f3\n"
        "m2,,A2_P1,1,,p1,,\n"
        "m1,,A1_P2,5,,,,\n"
        "col1,,A5_P4,1,p3,p3,,\n"
        "col2,,A5_P4,2,p3,p3,,\n"
        "col3,,A5_P4,3,p3,p3,,\n");
    // Builds look other rows up by key, so the dictionaries of all collections are made before the
    // first build.
    for (auto* c : ModelManager::collectionList()) c->makeDic();
    buildAll<Area>();
    buildAll<Challenge>();
    buildAll<Colosseo>();
    buildAll<Mission>();
  }
  void TearDown() override {
    TempStore::resetCurrentChallenge();
    CatalogueTest::TearDown();
  }
  // Gives the keys in order, with "null" for an empty reference and "?" for a row without a key,
  // so that one comparison covers both order and gaps.
  template <class M>
  std::vector<std::string> keys(const std::vector<std::shared_ptr<M>>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r ? r->staticID.value_or("?") : "null");
    return out;
  }
  template <class M>
  std::vector<std::string> keys(const RefList<M>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r ? r->staticID.value_or("?") : "null");
    return out;
  }
};

using V = std::vector<std::string>;

TEST_F(WorldTest, AreasByIndexFromOne) {
  // The table counts areas from 1; after the build the index counts from 0.
  EXPECT_EQ(Area::findOneBySID("A1")->index, 0);
  // This returns a sorted copy: the stored order, checked next, stays as loaded until sort() is
  // called.
  EXPECT_EQ(keys(Area::getSortedInstancesByNumber()), (V{"A1", "A2"}));
  EXPECT_EQ(keys(Area::instances()), (V{"A2", "A1"}));  // unchanged until the sort
  Area::sort();
  EXPECT_EQ(keys(Area::instances()), (V{"A1", "A2"}));
  EXPECT_EQ(Area::findOneBy(0, "index")->staticID, "A1");
  EXPECT_FALSE(Area::findOneBy(99, "index"));
}

TEST_F(WorldTest, PlacesSortByAreaThenNumber) {
  Place::sort();
  // The area's index decides first, then the number within the area. A5_P4 is number 3 of A1 and
  // so comes before A2_P1; the place with an unknown area goes last.
  EXPECT_EQ(keys(Place::instances()), (V{"A1_P1", "A1_P2", "A1_P3", "A5_P4", "A2_P1", "X_P1"}));
  EXPECT_EQ(Place::findOneBySID("A1_P3")->name, "c");
  EXPECT_EQ(keys(Place::cities()), V{"A1_P1"});
  EXPECT_EQ(keys(Place::ports()), V{"A1_P2"});
  EXPECT_EQ(keys(Place::roads()), (V{"A2_P1", "X_P1"}));
  EXPECT_EQ(keys(Place::dungeons()), V{"A1_P3"});
  EXPECT_EQ(Place::findOneByNumInArea("A1", 2)->staticID, "A1_P3");
  EXPECT_FALSE(Place::findOneByNumInArea("A1", 7));
}

TEST_F(WorldTest, PlaceBuildAndTrapRank) {
  EXPECT_EQ(errorOf([] { buildAll<Place>(); }), "");
  auto p = Place::findOneBySID("A1_P3");
  EXPECT_EQ(p->buttonsToDisplay, (platform::Value::List{0, 1, 2, 3, 4}));
  EXPECT_EQ(p->coordinate, (platform::Value::List{120, 340}));
  EXPECT_EQ(Place::findOneBySID("A1_P1")->coordinate, platform::Value::List{});
  EXPECT_EQ(p->area->name, "一");
  EXPECT_FALSE(p->fortuneForFirstBoss());  // names no fortune
  EXPECT_EQ(Place::findOneBySID("A1_P1")->fortuneForFirstBoss()->staticID, "f1");
  // The range check runs in the build, so changing the field of a loaded row and building again is
  // enough to reach it. The blank ranks of other rows passed the first build.
  Place::findOneBySID("A1_P2")->rankOfTrapForEnemies = 4;
  EXPECT_EQ(errorOf([] { buildAll<Place>(); }), "rankOfTrapForEnemiesは1〜3の範囲の整数である必要があります");
  Place::findOneBySID("A1_P2")->coordinateStr = "12,";
  // With the rank at 0 the error reported is that of the coordinate, whose trailing comma leaves
  // the list unreadable; the message names the column.
  Place::findOneBySID("A1_P2")->rankOfTrapForEnemies = 0;
  EXPECT_NE(errorOf([] { buildAll<Place>(); }).find("coordinateStr"), std::string::npos);
}

TEST_F(WorldTest, MissionsSortAndRankTables) {
  Mission::sort();
  // The order of the places outranks the mission number: m1 has number 5 but stands in the second
  // place of A1, before m3a with number 1 in the third.
  EXPECT_EQ(keys(Mission::instances()), (V{"m1", "m3a", "m3b", "col1", "col2", "col3", "m2"}));
  auto m = Mission::findOneBySID("m3a");
  ASSERT_EQ(m->fortunesOfBoxes.size(), 7u);
  // One entry per rank from 1 to 7, at index rank - 1: the only filled column, rank 3, lands at
  // index 2 and the others stay null.
  EXPECT_EQ(keys(m->fortunesOfBoxes), (V{"null", "null", "f3", "null", "null", "null", "null"}));
  EXPECT_EQ(m->fortunesOfSoldiers.size(), 7u);
  EXPECT_FALSE(Mission::findOneBySID("m3b")->_partyOfEnemyAsBoss);
}

TEST_F(WorldTest, SpareBossOnceThePlaceIsCleared) {
  auto m = Mission::findOneBySID("m3a");
  EXPECT_EQ(m->partyOfEnemyAsBoss()->staticID, "p2");  // nobody signed in
  auto player = std::make_shared<ClearedPlaces>();
  SignedInPlayer::setCurrent(player);
  // Being signed in is not enough. The spare boss takes over only when the mission's own place,
  // A1_P3, is cleared.
  EXPECT_EQ(m->partyOfEnemyAsBoss()->staticID, "p2");
  player->cleared = "A1_P3";
  EXPECT_EQ(m->partyOfEnemyAsBoss()->staticID, "spare");
  EXPECT_EQ(Mission::findOneBySID("m2")->partyOfEnemyAsBoss()->staticID, "p1");  // no spare boss
  EXPECT_FALSE(Mission::findOneBySID("m3b")->partyOfEnemyAsBoss());
  EXPECT_EQ(keys(m->partiesOfEnemyToBeSeen()), V{"p1"});
}

TEST_F(WorldTest, ColosseumWithoutAChallengeFallsBackToTheFirstRows) {
  auto colosseum = Place::findOneBySID(Place::SID_COLOSSEO);
  // The colosseum's own row names f2 and its missions name p3; neither is used, even with no
  // challenge chosen.
  EXPECT_EQ(colosseum->fortuneForFirstBoss()->staticID, "f0");
  auto m = Mission::findOneBySID("col1");
  EXPECT_EQ(m->partyOfEnemyAsBoss()->staticID, "p0");
  EXPECT_EQ(keys(m->partiesOfEnemyToBeSeen()), V{"p0"});
}

TEST_F(WorldTest, ColosseumTakesTheCurrentChallenge) {
  TempStore::currentChallengeSID = "wed1";
  TempStore::currentChallengeBossIndex = 1;
  // Boss columns 1 and 3 close up: the second boss is p3, paired with f3.
  EXPECT_EQ(Mission::findOneBySID("col1")->partyOfEnemyAsBoss()->staticID, "p3");
  EXPECT_EQ(Place::findOneBySID(Place::SID_COLOSSEO)->fortuneForFirstBoss()->staticID, "f3");
  // A fight is found by the challenge key and by the mission's number within the day. For number 2
  // both c2 and c3 match and the earlier row wins; number 3 has no fight, so the list is empty.
  EXPECT_EQ(keys(Mission::findOneBySID("col1")->partiesOfEnemyToBeSeen()), (V{"p1", "p2"}));
  EXPECT_EQ(keys(Mission::findOneBySID("col2")->partiesOfEnemyToBeSeen()), V{"p3"});  // the first fight 2
  EXPECT_TRUE(Mission::findOneBySID("col3")->partiesOfEnemyToBeSeen().empty());
  // A challenge the catalogue lacks, or an index past its bosses: nothing.
  TempStore::currentChallengeBossIndex = 5;
  // The fallback to the first rows is for the case of no challenge at all. Once one is named, a
  // failed lookup gives null.
  EXPECT_FALSE(Mission::findOneBySID("col1")->partyOfEnemyAsBoss());
  TempStore::currentChallengeSID = "gone";
  TempStore::currentChallengeBossIndex = 0;
  EXPECT_FALSE(Mission::findOneBySID("col1")->partyOfEnemyAsBoss());
  EXPECT_FALSE(Place::findOneBySID(Place::SID_COLOSSEO)->fortuneForFirstBoss());
}

TEST_F(WorldTest, ChallengeValidationAndToday) {
  // Filled columns are counted, not the rows they find. Three bosses without a reward also differ
  // in number, yet the message is the one about missing rewards, so that check comes first.
  struct {
    const char *bosses, *fortunes, *message;
  } cases[] = {
      {"p1,,", "f1,,", ""},
      {"p1,p2,", "f1,,", "ボスの数とアイテムくじの数が一致していません"},
      {"p1,p2,p3", ",,", "報酬が何も設定されていないチャレンジは認められません"},
      {",,", ",,", "報酬が何も設定されていないチャレンジは認められません"},
      {"ghost,,", "nothing,,", ""},  // unknown keys still count
  };
  for (auto c : cases) {
    loadCsv<Challenge>(std::string("staticID,weekday,partyOfEnemySIDAsBoss1,partyOfEnemySIDAsBoss2,"
                                   "partyOfEnemySIDAsBoss3,fortuneSIDForBoss1,fortuneSIDForBoss2,fortuneSIDForBoss3\n") +
                       "c,wed," + c.bosses + "," + c.fortunes + "\n");
    EXPECT_EQ(errorOf([] { buildAll<Challenge>(); }), c.message) << c.bosses << " / " << c.fortunes;
  }
  // These rows have a reward but no boss and would fail the count check; they are not built here,
  // as the weekday can be read from the loaded column.
  loadCsv<Challenge>(
      "staticID,weekday,fortuneSIDForBoss1\nw1,wed,f1\nm,mon,f1\nw2,wed,f1\n");
  clock.setWallMs(1767193200000 + 6 * 86400000LL);  // 2026-01-07, a Wednesday
  EXPECT_EQ(keys(Challenge::getTodays()), (V{"w1", "w2"}));
  // The override counts weekdays from Sunday as 0, so 1 is Monday and beats the clock. It is
  // static, and NaN switches it off again.
  Utils::weekDayForDebug = 1;
  EXPECT_EQ(keys(Challenge::getTodays()), V{"m"});
  Utils::weekDayForDebug = std::nan("");
  EXPECT_EQ(Colosseo::getCurrentOneForTheMission("wed1", 2)->staticID, "c2");
  EXPECT_FALSE(Colosseo::getCurrentOneForTheMission("wed1", 9));
}

TEST_F(WorldTest, ChapterNumbersAndLists) {
  loadCsv<Chapter>(
      "staticID,name,labelOfAreaGacha,outlineText,storyEventSIDsStr,imageSID\n"
      "chapter-12,十二,,,\"[ev1, ghost]\",\n"
      "chapter-2,二,,,\"ev1,ghost\",nopic\n"
      "chapter-,空,,,,\n"
      "prologue,序,,,,\n");
  // The events are loaded after the chapters but before the chapters are built, which is when the
  // keys are resolved.
  loadCsv<StoryEvent>("staticID,name,indexInTheType\nev1,一,1\n");
  buildAll<Chapter>();
  auto c12 = Chapter::findOneByNumber(12);
  ASSERT_TRUE(c12);
  EXPECT_EQ(c12->number, 12);
  EXPECT_FALSE(Chapter::findOneByNumber(13));
  // The bracketed and the plain list read the same. The keys keep "ghost" although no such event
  // exists, and the resolved list holds null at that position, so both lists stay in step.
  EXPECT_EQ(c12->storyEventSIDs, (std::vector<qwd::Text>{"ev1", "ghost"}));
  EXPECT_EQ(Chapter::findOneBySID("chapter-2")->storyEventSIDs, c12->storyEventSIDs);
  EXPECT_EQ(keys(c12->storyEvents), (V{"ev1", "null"}));
  EXPECT_FALSE(c12->image);
  EXPECT_FALSE(Chapter::findOneBySID("chapter-2")->image);
  auto empty = Chapter::findOneBySID("chapter-");
  // The number is what follows "chapter-": nothing there counts as 0, while a key without that
  // prefix has no number and gives NaN.
  EXPECT_EQ(empty->number, 0);
  EXPECT_FALSE(empty->hasStoryEvents);
  EXPECT_TRUE(std::isnan(Chapter::findOneBySID("prologue")->number));
}

}  // namespace
