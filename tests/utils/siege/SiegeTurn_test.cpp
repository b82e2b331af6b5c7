/*
 * Walks the battle's turn logic through whole rounds without any display: set up, begin, hit, end
 * the member's turn, let the castle strike, then rotate or end the fight. SiegeTurn holds the
 * state, and its query methods gate what the player may do at each point. Facts it does not hold,
 * such as a running turn timer or a shown panel, are passed in as bool arguments. Random jitter is
 * passed in too, so a second generator with the same seed can predict each amount.
 */
#include "utils/siege/SiegeTurn.h"

#include <gtest/gtest.h>

#include "models/app/Topography.h"
#include "utils/lifeGaugeMath.h"
#include "utils/siege/SiegeRules.h"

namespace qwd {
namespace {

using After = SiegeTurn::AfterCastle;

// Five teams of 1000 HP, the battle begun.
SiegeTurn begun() {
  // The party's HP is the sum of the teams, 5000 here, and later tests count on that number. The
  // calls follow the order a battle needs: teams first, then pictures, then the first turn.
  SiegeTurn t;
  EXPECT_TRUE(t.setUp({1000, 1000, 1000, 1000, 1000}));
  t.picturesPlaced();
  t.begin();
  return t;
}

TEST(SiegeTurnTest, TheOpeningWaitsForThePicturesAndFillsTheParty) {
  SiegeTurn t;
  // A refused set-up leaves the object usable: the next call with real HP succeeds on the same
  // turn.
  EXPECT_FALSE(t.setUp({0, 0, 0, 0, 0})) << "parties without HP";
  ASSERT_TRUE(t.setUp({100, 200, 300, 400, 500}));
  EXPECT_EQ(t.state().hpMax, 1500);
  EXPECT_EQ(t.state().hp, 1500);
  EXPECT_EQ(t.state().order, (std::vector<size_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(t.mayBegin(false)) << "the pictures are not in place";
  t.picturesPlaced();
  EXPECT_TRUE(t.mayBegin(false));
  EXPECT_FALSE(t.mayBegin(true)) << "begun already";
  EXPECT_FALSE(t.canAttack(false)) << "not before the first turn";
  t.begin();
  EXPECT_TRUE(t.canAttack(false));
  t.stop();
  EXPECT_FALSE(t.mayBegin(false)) << "ended";
}

TEST(SiegeTurnTest, ARoundStrikesTheCastleThenTheCastleStrikesBackAndTheOrderTurns) {
  SiegeTurn t = begun();
  // Both generators start from seed 7. The turn draws from one and the test repeats each draw on
  // the other, so the draws must come in the same order: first the hit, then the counter.
  platform::SeededRandom jitter(7), expected(7);
  // 150 against a defence of 50 is 100 before the jitter, taken from a castle bar that starts at
  // 200.
  const double d = t.hit(150, 50, 10000, jitter);
  EXPECT_EQ(d, lifeGaugeMath::jitter(100, expected));
  EXPECT_EQ(t.state().castleBar, lifeGaugeMath::enemyBarAfter(200, d, 10000));
  EXPECT_FALSE(t.state().inputAllowed) << "the hit has landed";
  EXPECT_FALSE(t.canAttack(false));
  // The return value says whether the castle has fallen. While it stands, this call passes the
  // turn to the castle and opens the input that the hit had closed.
  EXPECT_FALSE(t.memberTurnEnds()) << "the castle stands";
  EXPECT_FALSE(t.state().playersTurn);
  EXPECT_TRUE(t.state().inputAllowed);

  const std::vector<double> defences{10, 10, 10, 10, 10};
  const auto s = t.castleStrikes(110, defences, jitter);
  EXPECT_EQ(s.counter, 100);
  EXPECT_EQ(s.jittered, lifeGaugeMath::jitter(100, expected));
  // The SP grows by the counter before its jitter: 100 of 5000 HP is below a tenth, so the gain is
  // the minimum of 40.
  EXPECT_EQ(t.state().sp, SiegeRules::spGain(100, 5000));
  EXPECT_FALSE(t.state().inputAllowed);
  // The remaining HP is handed in by the caller, and castleTurnEnds judges the party by that
  // value.
  t.partyHp(5000 - s.jittered);
  EXPECT_EQ(t.castleTurnEnds(false), After::Rotate);
  t.rotate();
  EXPECT_EQ(t.front(), 1u);
  EXPECT_FALSE(t.canAttack(false)) << "the player's turn has not begun";
  // Rotation alone does not give the turn back to the player; begin must follow it.
  t.begin();
  EXPECT_FALSE(t.attacksAtOnce()) << "no auto mode";
  EXPECT_TRUE(t.canAttack(false));
  for (int i = 0; i < 4; ++i) t.rotate();
  EXPECT_EQ(t.front(), 0u) << "after five rotations the player's own team is in front";
}

TEST(SiegeTurnTest, TheCastleFallsWhenItsBarIsBelowOnePixel) {
  SiegeTurn t = begun();
  platform::SeededRandom jitter(1);
  // The damage is far above the castle's 1000 HP, and the bar stops at 0 instead of going below
  // it.
  t.hit(1e7, 0, 1000, jitter);
  EXPECT_EQ(t.state().castleBar, 0);
  EXPECT_TRUE(t.memberTurnEnds());
}

TEST(SiegeTurnTest, APartyDownIsOfferedTheReviveWhileItHasStones) {
  struct Case {
    // The party is down below 1 HP, so 0.5 counts as down and 1 does not. Stones matter only once
    // it is down: they turn a defeat into an offer.
    double hp;
    bool stones;
    After after;
  } cases[] = {{0.5, true, After::ReviveOffer}, {0.5, false, After::Defeat}, {0, false, After::Defeat},
               {1, false, After::Rotate},       {1, true, After::Rotate}};
  for (const Case& c : cases) {
    SiegeTurn t = begun();
    t.partyHp(c.hp);
    EXPECT_EQ(t.castleTurnEnds(c.stones), c.after) << c.hp << (c.stones ? " with stones" : "");
  }
  SiegeTurn t = begun();
  t.partyHp(0.5);
  // Reviving restores the full 5000, not just enough to stand.
  t.revived();
  EXPECT_EQ(t.state().hp, 5000);
}

TEST(SiegeTurnTest, TheSpGaugeFillsToFullAndBringsThePanel) {
  SiegeTurn t = begun();
  platform::SeededRandom jitter(3);
  // A counter of 0 gives 40: ten turns fill the gauge, and no more.
  for (int i = 0; i < 10; ++i) {
    // Asked before each strike: on the last pass the gauge stands at 9 × 40 = 360, still short of
    // 400.
    EXPECT_FALSE(t.panelComes(false)) << i;
    t.castleStrikes(0, {50, 50, 50, 50, 50}, jitter);
  }
  EXPECT_EQ(t.state().sp, 400);
  t.castleStrikes(0, {50, 50, 50, 50, 50}, jitter);
  EXPECT_EQ(t.state().sp, 400);
  EXPECT_TRUE(t.panelComes(false));
  EXPECT_FALSE(t.panelComes(true)) << "shown already";
}

TEST(SiegeTurnTest, HeldTheTapAreaAttacksAfterEachRotationUnlessASpecialRuns) {
  SiegeTurn t = begun();
  // Holding switches the auto mode on, and attacksAtOnce then answers for the turn that is about
  // to start.
  t.hold();
  EXPECT_TRUE(t.state().autoMode);
  EXPECT_TRUE(t.attacksAtOnce());
  t.release();
  EXPECT_FALSE(t.attacksAtOnce()) << "let go: the next turn waits for a tap";
  t.hold();
  t.specialStarts();
  ASSERT_TRUE(t.specialMatched());
  EXPECT_FALSE(t.attacksAtOnce()) << "no attack while the special runs";
}

TEST(SiegeTurnTest, ASpecialSpendsTheGaugeAndStrikesWithTheTerrain) {
  SiegeTurn t = begun();
  t.setSp(400);
  EXPECT_TRUE(t.specialCanStart(false));
  EXPECT_FALSE(t.specialCanStart(true)) << "a turn timer runs";
  // Starting a special empties the gauge and ends the player's turn at once, before the match, so
  // neither an attack nor a second special can slip in between.
  t.specialStarts();
  EXPECT_EQ(t.state().sp, 0);
  EXPECT_FALSE(t.state().playersTurn);
  EXPECT_FALSE(t.canAttack(false));
  EXPECT_FALSE(t.specialCanStart(false));
  // The first match sets the special running and closes the input; a repeated one is turned down,
  // so one special cannot run twice.
  ASSERT_TRUE(t.specialMatched());
  EXPECT_FALSE(t.specialMatched()) << "one match only";
  EXPECT_TRUE(t.state().special);
  EXPECT_FALSE(t.state().inputAllowed);

  // Built by hand with the element wind and a bonus of 1.5, so the expected damage does not depend
  // on the terrain table.
  const Topography wind{"", "", "wind", 1.5};
  platform::SeededRandom jitter(5), expected(5);
  const double s = t.specialHit(150, "fire", &wind, 50, 100000, jitter);
  EXPECT_EQ(s, lifeGaugeMath::jitter(300, expected)) << "fire beats wind: (150 − 50) × 2 × 1.5";
  EXPECT_EQ(t.state().castleBar, lifeGaugeMath::enemyBarAfter(200, s, 100000));
  EXPECT_EQ(t.specialHit(10, "light", &wind, 50, 100000, jitter), 1) << "at least 1, which the jitter keeps";
  // Ending the special does not hand over the turn by itself; memberTurnEnds does that, as after a
  // normal hit.
  t.specialEnds();
  EXPECT_FALSE(t.state().special);
  EXPECT_FALSE(t.memberTurnEnds()) << "the castle's turn follows";
}

TEST(SiegeTurnTest, TheQuitTheItemsAndTheAttackAreGatedByTheTurn) {
  // Each row brings a fresh battle into one situation and states the three answers expected there.
  // A pending quit question blocks the attack but not the items, and a landed hit blocks both yet
  // still lets the player ask to quit.
  struct Case {
    const char* name;
    void (*set)(SiegeTurn&);
    bool timer;
    bool attack, quit, items;
  } cases[] = {
      {"the player's turn", [](SiegeTurn&) {}, false, true, true, true},
      {"a turn timer runs", [](SiegeTurn&) {}, true, false, false, false},
      {"the hit has landed", [](SiegeTurn& t) { platform::SeededRandom r(1); t.hit(1, 0, 100, r); }, false, false, true,
       false},
      {"the quit asked", [](SiegeTurn& t) { t.quitAsked(true); }, false, false, true, true},
      {"the quit declined", [](SiegeTurn& t) { t.quitAsked(true); t.quitAsked(false); }, false, true, true, true},
      {"the castle's turn", [](SiegeTurn& t) { t.memberTurnEnds(); }, false, false, false, false},
      {"the fight over", [](SiegeTurn& t) { t.end(); }, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SiegeTurn t = begun();
    c.set(t);
    EXPECT_EQ(t.canAttack(c.timer), c.attack);
    EXPECT_EQ(t.mayAskQuit(c.timer), c.quit);
    EXPECT_EQ(t.takesItems(c.timer), c.items);
  }
}

}  // namespace
}  // namespace qwd
