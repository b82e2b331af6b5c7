// The run state of a new quest, over the bundled places and the offline
// player.
#include "utils/questStart.h"

#include <gtest/gtest.h>

#include "../models/OfflineFacadeFixture.h"
#include "models/TempStore.h"
#include "platform/core/Error.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::TempStore;
using qwd::questStart;
using testfacade::areaState;
using testfacade::situation;

// Signs in a player with progress on two places and fills TempStore with the leftovers of an
// earlier run, so that a test can tell which values setRunState replaces and which it keeps.
class questStartTest : public testfacade::OfflineFacadeFixture {
 protected:
  void SetUp() override {
    OfflineFacadeFixture::SetUp();
    // A1_P2 is uncleared with mission 1 reached, a floor the road has. A1_P3 is recorded at
    // mission 9, beyond the floors of that place, and serves the error case.
    signIn({{"situation",
             situation({areaState("A1", true, {},
                                  {Value(Record{{"placeSID", "A1_P2"}, {"cleared", false}, {"missionNum", 1.0}}),
                                   Value(Record{{"placeSID", "A1_P3"}, {"cleared", true}, {"missionNum", 9.0}})})})}});
    // The state an earlier run left behind.
    TempStore::currentChallengeSID = "challenge-sun-2";
    // These leftovers differ from a fresh start: boss index 1 against 0, mission 4 against 1,
    // experience 120 against 0, and two entries in spArray against seven.
    TempStore::currentChallengeBossIndex = 1;
    TempStore::mission_num = 4;
    TempStore::mission_task = 0;
    TempStore::mission_exp = 120;
    TempStore::myHp = 3;
    TempStore::spArray = {170, 20};
    TempStore::poison = qwd::BattleAilment{1, 5};
    (*TempStore::countersOfCurrentMission.numOfEachEnemiesDefeated)["slime"] += 2;
    // The partner, the background number and the castle data are set up to survive the start of a
    // quest.
    TempStore::currentPartner = std::make_shared<qwd::Partner>("partner1", qwd::PartnerTerm::A_QUEST);
    TempStore::back_images_num = 0;
    TempStore::castle_attack_data = qwd::CastleObject{};
    TempStore::castle_attack_data->staticID = "c1";
  }
  void TearDown() override {
    TempStore::resetClassState();
    OfflineFacadeFixture::TearDown();
  }
};

TEST_F(questStartTest, ARoadStartsOnTheFloorReachedWithAFreshRunState) {
  const qwd::PlaceObject road = facade->getThePlaceObject("A1_P2");
  const auto partner = TempStore::currentPartner;
  questStart::setRunState(road, *qwd::Me::my);

  EXPECT_EQ(TempStore::currentChallengeSID, std::nullopt);
  EXPECT_EQ(TempStore::currentChallengeBossIndex, 0u);
  // The floor comes from the player's recorded missionNum of 1, not from the 4 left in TempStore,
  // and it is a zero-based index into the road's missions.
  EXPECT_EQ(TempStore::mission_num, 1);
  EXPECT_EQ(TempStore::mission_task, road.mission.at(1).task);
  ASSERT_TRUE(TempStore::meet_num && TempStore::event_num && TempStore::item_num);
  EXPECT_NE(TempStore::meet_num, TempStore::event_num);
  EXPECT_TRUE(TempStore::countersOfCurrentMission.numOfEachEnemiesDefeated->empty());
  EXPECT_FALSE(TempStore::poison);
  EXPECT_EQ(TempStore::myHp, qwd::Me::my->totalHpOfOwnedCardsInMainTeam());
  // Without this check the comparison above would also pass for a main team whose total is zero.
  EXPECT_GT(TempStore::myHp, 0);
  EXPECT_EQ(TempStore::mission_exp, 0);
  // The old {170, 20} is replaced by seven zeros, so the length changes along with the values.
  EXPECT_EQ(TempStore::spArray, std::vector<double>(7, 0.0));
  // Left as they are.
  EXPECT_EQ(TempStore::currentPartner, partner);
  EXPECT_EQ(TempStore::back_images_num, 0);
  ASSERT_TRUE(TempStore::castle_attack_data);
  EXPECT_EQ(TempStore::castle_attack_data->staticID, "c1");
}

// The challenge and its boss index are what the road's start clears; here they are kept. The
// signed-in situation has no entry for A5_P4, and the floor is then 0.
TEST_F(questStartTest, TheColosseumStartsOnTheFirstFloorKeepingTheChosenChallenge) {
  const qwd::PlaceObject colosseo = facade->getThePlaceObject("A5_P4");
  questStart::setRunState(colosseo, *qwd::Me::my);
  EXPECT_EQ(TempStore::currentChallengeSID, "challenge-sun-2");
  EXPECT_EQ(TempStore::currentChallengeBossIndex, 1u);
  EXPECT_EQ(TempStore::mission_num, 0);
  EXPECT_EQ(TempStore::mission_task, colosseo.mission.at(0).task);
}

TEST_F(questStartTest, AFloorThePlaceDoesNotHaveIsAnErrorThatChangesNothing) {
  const qwd::PlaceObject dungeon = facade->getThePlaceObject("A1_P3");
  // Guards the premise of the test: with fewer than nine missions, index 9 is out of range.
  ASSERT_LT(dungeon.mission.size(), 9u);
  EXPECT_EQ(questStart::startFloor(dungeon, *qwd::Me::my), std::nullopt);
  EXPECT_THROW(questStart::setRunState(dungeon, *qwd::Me::my), platform::Error);
  // The leftovers are still in place, so the floor has to be checked before the first of these
  // values is written.
  EXPECT_EQ(TempStore::currentChallengeSID, "challenge-sun-2");
  EXPECT_EQ(TempStore::mission_num, 4);
  EXPECT_EQ(TempStore::mission_exp, 120);
  EXPECT_EQ(TempStore::spArray, (std::vector<double>{170, 20}));
}

}  // namespace
