#include "view/under/game/game_siege_battle.h"

#include <gtest/gtest.h>

#include "models/dynamics/PlayerRecords.h"
#include "view/under/game/PageFixture.h"

namespace testgame {
namespace {

using platform::Record;
using platform::Value;
using qwd::game_siege_battle;

// The siege battle on a bare stage, offline: the player's own party and
// four copies of it as reinforcements, against the castle of A1_P1.
class SiegeBattleTest : public PageFixture {
 protected:
  game_siege_battle& openBattle(double stones = 0) {
    signInOffline();
    qwd::Me::my->creditsFree = stones;
    auto mine = facade->getPartyObjectOfMineAndFriendsWhoseLevelIsUnderMinePlus5();
    EXPECT_TRUE(settle(mine));
    qwd::TempStore::friendsSelected.clear();
    for (int i = 0; i < 5; ++i) {
      qwd::PartyObject p = mine.value().first;
      if (i > 0) p.user.username = "ally" + std::to_string(i);
      qwd::TempStore::friendsSelected.push_back(p);
    }
    qwd::TempStore::castle_attack_data = Value(Record{{"staticID", "castle-A1_P1"}, {"placeSID", "A1_P1"}});
    game_siege_battle& b = open<game_siege_battle>("gameSiegeBattlePage");
    EXPECT_TRUE(until([&] { return b.model().playersTurn && b.model().inputAllowed; }))
        << "the first turn; shown: " << testsupport::showsText(*clip, game_siege_battle::BAD_SET_UP) << " "
        << std::dynamic_pointer_cast<platform::TextField>(clip->child("title"))->text();
    return b;
  }
  void tapArea() { driver.tapAt(320, 600); }
  // Runs one whole round from a tap: the member's attack and the castle's.
  bool round(game_siege_battle& b) {
    tapArea();
    if (b.model().playersTurn && !b.timerRunning()) return false;
    return until([&] { return b.model().playersTurn && b.model().inputAllowed && !b.timerRunning(); }, 20000);
  }
};

TEST_F(SiegeBattleTest, TurnsRotateTheTeamsAndTheBackButtonWaitsForTheFirstCastleAttack) {
  game_siege_battle& b = openBattle();
  EXPECT_EQ(b.model().hpMax, 5 * b.teams()[0].totals.hp);
  EXPECT_EQ(b.model().order, (std::vector<size_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(b.backEnabled()) << "dead until the first castle attack ended";
  tapArea();
  EXPECT_TRUE(b.timerRunning());
  tapArea();  // a second tap while the hit is pending does nothing
  ASSERT_TRUE(until([&] { return !b.model().playersTurn; }, 20000));
  EXPECT_FALSE(b.backEnabled());
  ASSERT_TRUE(until([&] { return b.model().playersTurn; }, 20000));
  EXPECT_TRUE(b.backEnabled());
  EXPECT_EQ(b.model().order[0], 1u);
  EXPECT_LT(b.model().castleBar, 200);
  EXPECT_GE(b.model().sp, 40) << "every counter gives at least 40";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(round(b)) << i;
  EXPECT_EQ(b.model().order[0], 0u) << "after five castle attacks the player's own team is in front";
}

TEST_F(SiegeBattleTest, PotionsFillTheBarOrAreRefusedWhenItIsFull) {
  game_siege_battle& b = openBattle();
  EXPECT_EQ(b.itemRefusal("PotionHalfUsed"), game_siege_battle::FULL_HP);
  EXPECT_EQ(b.itemRefusal("SpPotionUsed"), "");
  clip->child("mylife.gauge")->setWidth(150);
  EXPECT_EQ(b.itemRefusal("PotionHalfUsed"), "");
  ASSERT_TRUE(b.itemEffect({"PotionHalfUsed", nullptr, nullptr}));
  driver.advance(1600);
  EXPECT_EQ(clip->child("mylife.gauge")->width(), 350);
  ASSERT_TRUE(b.itemEffect({"PotionHalfUsed", nullptr, nullptr}));
  driver.advance(1600);
  EXPECT_EQ(clip->child("mylife.gauge")->width(), 400);
  EXPECT_EQ(b.model().hp, b.model().hpMax);
  // An SP potion that fills the gauge brings the special panel in.
  ASSERT_TRUE(b.itemEffect({"SpPotionUsed", nullptr, nullptr}));
  EXPECT_EQ(b.model().sp, 400);
  EXPECT_TRUE(b.panelShown());
  EXPECT_EQ(b.itemRefusal("SpPotionHalfUsed"), game_siege_battle::FULL_SP);
  EXPECT_FALSE(b.itemEffect({"ElixirUsed", nullptr, nullptr}));
}

TEST_F(SiegeBattleTest, ASpecialThatTimesOutWastesTheGaugeAndTheTurn) {
  game_siege_battle& b = openBattle();
  ASSERT_TRUE(b.itemEffect({"SpPotionUsed", nullptr, nullptr}));
  driver.advance(400);
  tapOn(testsupport::findNamed(*clip, "attBtn"));
  EXPECT_EQ(b.model().sp, 0);
  EXPECT_TRUE(b.drawing());
  const double bar = b.model().castleBar;
  ASSERT_TRUE(until([&] { return !b.drawing(); }, 5000));
  EXPECT_EQ(b.model().castleBar, bar) << "no damage";
  ASSERT_TRUE(until([&] { return b.model().playersTurn; }, 20000));
  EXPECT_EQ(b.model().order[0], 1u);
}

}  // namespace
}  // namespace testgame
