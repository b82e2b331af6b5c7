/*
 * Exercises TempStore, which keeps its state in static members, so a value written by one test
 * would still be there in the next. The tests cover the single slot that hands parameters from one
 * page to the next, the mission counters, the current challenge and the per-tab memory. Each
 * starts from the values that resetClassState gives, and the last test spells out what those
 * values are.
 */
#include "models/TempStore.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qwd {
namespace {

using platform::Record;
using platform::Value;

class TempStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { TempStore::resetClassState(); }
  void TearDown() override { TempStore::resetClassState(); }
};

// The second set replaces the first instead of merging with it: after card=c1 and then page=2, the
// read gives page=2 alone. That read also empties the slot, so the one after it finds an empty
// record.
TEST_F(TempStoreTest, PageParametersAreReadOnce) {
  EXPECT_TRUE(TempStore::getParamsFromPrevPage().empty());
  TempStore::setParamsForNextPage(Record{{"card", "c1"}});
  TempStore::setParamsForNextPage(Record{{"page", 2}});
  EXPECT_EQ(TempStore::getParamsFromPrevPage(), (Record{{"page", 2}}));
  EXPECT_TRUE(TempStore::getParamsFromPrevPage().empty());
}

// Typed parameters share the one slot with the record: each kind replaces
// the other, and a read of either kind empties the slot.
TEST_F(TempStoreTest, TypedPageParametersTakeTheOneSlotOfTheRecord) {
  struct Picked {
    std::vector<std::string> cards;
  };
  TempStore::setTypedParamsForNextPage(Picked{{"c1", "c2"}});
  const auto picked = TempStore::takeTypedParamsFromPrevPage<Picked>();
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->cards, (std::vector<std::string>{"c1", "c2"}));
  EXPECT_FALSE(TempStore::takeTypedParamsFromPrevPage<Picked>()) << "read once";

  TempStore::setParamsForNextPage(Record{{"page", 2}});
  TempStore::setTypedParamsForNextPage(Picked{{"c3"}});
  // The order of these two reads matters. The record read finds no record and still clears the
  // slot; a typed read placed first would have returned the c3 parameters.
  EXPECT_TRUE(TempStore::getParamsFromPrevPage().empty()) << "the typed parameters replaced the record";
  EXPECT_FALSE(TempStore::takeTypedParamsFromPrevPage<Picked>()) << "and the read of the record emptied the slot";

  TempStore::setTypedParamsForNextPage(Picked{{"c4"}});
  TempStore::setParamsForNextPage(Record{{"page", 3}});
  EXPECT_FALSE(TempStore::takeTypedParamsFromPrevPage<Picked>()) << "the record replaced them";
  EXPECT_TRUE(TempStore::getParamsFromPrevPage().empty()) << "and the typed read emptied the slot";

  TempStore::setTypedParamsForNextPage(std::string("another kind"));
  // Asking for the wrong type returns nothing but uses up the slot as well, which is why the
  // following read with the right type, std::string, comes back empty too.
  EXPECT_FALSE(TempStore::takeTypedParamsFromPrevPage<Picked>()) << "parameters of another type are none";
  EXPECT_FALSE(TempStore::takeTypedParamsFromPrevPage<std::string>());

  TempStore::setTypedParamsForNextPage(Picked{{"c5"}});
  TempStore::resetClassState();
  EXPECT_FALSE(TempStore::takeTypedParamsFromPrevPage<Picked>());
}

TEST_F(TempStoreTest, ResetCurrentChallengeLeavesIndexZero) {
  TempStore::currentChallengeSID = "challenge_3";
  TempStore::currentChallengeBossIndex = 2;
  TempStore::resetCurrentChallenge();
  EXPECT_FALSE(TempStore::currentChallengeSID.has_value());
  EXPECT_EQ(TempStore::currentChallengeBossIndex, 0u);
}

// The handle copied into kept shares ownership of the old map. Initializing must install new maps
// and not clear the old ones in place: credit=1, written before, and potion=2, written after, both
// end up in kept, while the fresh map stays empty.
TEST_F(TempStoreTest, CounterMapsHandedOutBeforeAResetStayApart) {
  auto kept = TempStore::countersOfCurrentMission.numOfEachItemsUsed;
  (*kept)["credit"] += 1;
  TempStore::initializeCountersOfCurrentMission();
  (*kept)["potion"] += 2;
  auto& fresh = *TempStore::countersOfCurrentMission.numOfEachItemsUsed;
  EXPECT_TRUE(fresh.empty());
  EXPECT_EQ(kept->at("credit"), 1);
  EXPECT_EQ(kept->at("potion"), 2);
  for (const auto& map :
       {TempStore::countersOfCurrentMission.numOfEachEnemiesDefeated, TempStore::countersOfCurrentMission.numOfEachAttacksDone,
        TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone,
        TempStore::countersOfCurrentMission.numOfEachAttributesDefeated}) {
    // The other counter maps must exist after initializing, as code dereferences the handles
    // directly; empty means a present map without entries, not a null handle.
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->empty());
  }
}

TEST_F(TempStoreTest, SpListGrowsToASeventhMember) {
  ASSERT_EQ(TempStore::spArray.size(), 6u);
  // Indexing a vector never grows it, so slot 6 may be written only after the resize. The six
  // existing values keep their places and the new one starts at 0.0.
  if (TempStore::spArray.size() < 7) TempStore::spArray.resize(7, 0.0);
  TempStore::spArray[6] = 30;
  EXPECT_EQ(TempStore::spArray.size(), 7u);
}

TEST_F(TempStoreTest, AppDataHoldsOneRecordPerTab) {
  EXPECT_EQ(TempStore::appData.keys(), (std::vector<std::string>{"game", "items", "shop", "gacha", "etc", "friend"}));
  for (const auto& [tab, memory] : TempStore::appData) {
    EXPECT_TRUE(memory.isRecord()) << tab;
    EXPECT_EQ(memory.size(), 0u) << tab;
  }
  // The change goes through the reference that at() returns into the stored record, so the later
  // get() sees story_num.
  TempStore::appData.at("etc").set("story_num", 2.0);
  EXPECT_EQ(TempStore::appData.get("etc")["story_num"], Value(2.0));
}

// Each field is first moved away from its initial value, since a check on an untouched field would
// pass even if the reset skipped it. A field added here needs both a line before the reset and a
// check after it.
TEST_F(TempStoreTest, ResetForTestsRestoresEveryInitialValue) {
  TempStore::debugMode = true;
  TempStore::iPhoneIsNewerThan4s = true;
  TempStore::mission_num = 3;
  TempStore::mission_task = 4;
  TempStore::mission_exp = 5;
  TempStore::myHp = 100;
  TempStore::myHpMax = 200;
  // Seven entries of 9 put both the length and the contents off, so the reset has to bring back
  // exactly six zeros.
  TempStore::spArray.assign(7, 9);
  TempStore::poison = qwd::BattleAilment{1, 3};
  TempStore::currentPartner = std::make_shared<Partner>("friend", qwd::PartnerTerm::A_QUEST);
  TempStore::meet_num = std::make_shared<RandomUniformedPercent>();
  TempStore::event_num = std::make_shared<RandomUniformedPercent>();
  TempStore::item_num = std::make_shared<RandomUniformedPercent>();
  TempStore::back_images_num = 2;
  (*TempStore::countersOfCurrentMission.numOfEachEnemiesDefeated)["e1"] += 1;
  TempStore::currentChallengeSID = "x";
  TempStore::currentChallengeBossIndex = 1;
  TempStore::castle_attack_data = qwd::CastleObject{};
  TempStore::friendsSelected.push_back(qwd::PartyObject{});
  TempStore::leaderSet = true;
  TempStore::bookArray[0] = true;
  TempStore::appData.at("friend").set("send", true);
  TempStore::appDataItems.evo = true;
  TempStore::setParamsForNextPage(Record{{"a", 1}});

  TempStore::resetClassState();

  EXPECT_FALSE(TempStore::debugMode);
  EXPECT_FALSE(TempStore::iPhoneIsNewerThan4s);
  EXPECT_EQ(TempStore::mission_num, 0);
  EXPECT_EQ(TempStore::mission_task, 0);
  EXPECT_EQ(TempStore::mission_exp, 0);
  // The initial hit points are NaN, not 0. NaN compares unequal even to itself, so an equality
  // check would fail here and isnan is needed.
  EXPECT_TRUE(std::isnan(TempStore::myHp));
  EXPECT_TRUE(std::isnan(TempStore::myHpMax));
  EXPECT_EQ(TempStore::spArray, std::vector<double>(6, 0.0));
  EXPECT_FALSE(TempStore::poison);
  EXPECT_EQ(TempStore::currentPartner, nullptr);
  EXPECT_EQ(TempStore::meet_num, nullptr);
  EXPECT_EQ(TempStore::event_num, nullptr);
  EXPECT_EQ(TempStore::item_num, nullptr);
  EXPECT_FALSE(TempStore::back_images_num);
  EXPECT_TRUE(TempStore::countersOfCurrentMission.numOfEachEnemiesDefeated->empty());
  EXPECT_FALSE(TempStore::currentChallengeSID.has_value());
  EXPECT_EQ(TempStore::currentChallengeBossIndex, 0u);
  EXPECT_FALSE(TempStore::castle_attack_data);
  EXPECT_TRUE(TempStore::friendsSelected.empty());
  EXPECT_FALSE(TempStore::leaderSet);
  EXPECT_EQ(TempStore::bookArray, std::vector<bool>(7, false));
  EXPECT_EQ(TempStore::appData.get("friend").size(), 0u);
  EXPECT_FALSE(TempStore::appDataItems.evo);
  EXPECT_TRUE(TempStore::getParamsFromPrevPage().empty());
}

}  // namespace
}  // namespace qwd
