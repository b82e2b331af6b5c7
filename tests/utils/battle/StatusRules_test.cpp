/*
 * Pins the arithmetic of StatusRules with fixed numbers: how likely a dodge, a poison or a
 * paralysis is, how a chance becomes a yes or no, and how a running ailment counts down to its
 * end. Fighters carry only the style, agility and stars given to them here, and random draws are
 * scripted, so each expected value can be worked out by hand. Most tests walk a table of cases and
 * name the failing row through SCOPED_TRACE.
 */
#include "utils/battle/StatusRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/battle/ScriptedRandom.h"

using qwd::BattleAilment;
using qwd::BattleFighter;
using qwd::StatusRules;

namespace {

BattleFighter fighter(std::string style, double agility = 0, int stars = 0) {
  BattleFighter f;
  f.style = std::move(style);
  f.agility = agility;
  f.stars = stars;
  return f;
}

// Counts the ticks of a running ailment until it ends, recording its times.
std::vector<double> timesUntilCured(BattleAilment a, double step) {
  // The ailment is a copy, so the caller's stays as it was. The guard stops after 100 ticks a step
  // that never ends the ailment; the comparison below then fails, as it also does when an ended
  // ailment keeps a type or a rest of time.
  std::vector<double> times;
  for (int guard = 0; a.running() && guard < 100; ++guard) {
    times.push_back(a.time);
    a = StatusRules::tick(a, step);
  }
  EXPECT_EQ(a, BattleAilment{});
  return times;
}

TEST(StatusDodge, ChancesByAgilityAndStyle) {
  struct Case {
    const char* card;
    double cardAgility;
    const char* enemy;
    double enemyAgility, factor, cardChance, enemyChance;
  };
  // A chance is a tenth of the agility difference d, rounded down, plus the bonus passed in, and
  // only the side with the positive d gets one. A style outside the table leaves both sides at 0,
  // even at 300 agility against 0.
  for (Case c : {
           Case{"thief", 50, "normal", 0, 1, 9 + 5, 0},   // d = 95
           Case{"priest", 0, "fly", 0, 1, 0, 4 + 3},      // d = −45 for the card
           Case{"knight", 30, "knight", 30, 1, 0, 0},     // equal: neither
           Case{"fighter", 100, "normal", 0, 1.2, 13 + 5, 0},
           Case{"knight", 30, "dragon", 0, 1, 0, 0},      // enemy style outside the table
           Case{"cook", 300, "normal", 0, 1, 0, 0},       // card style outside the table
           Case{"hunter", 0, "speedstar", 1, 1, 0, 3},    // d = 1 → floor(0.1) + 3
       }) {
    SCOPED_TRACE(testing::Message() << c.card << " " << c.cardAgility << " vs " << c.enemy << " " << c.enemyAgility);
    const auto card = fighter(c.card, c.cardAgility), enemy = fighter(c.enemy, c.enemyAgility);
    EXPECT_EQ(StatusRules::cardDodgeChance(card, enemy, c.factor, 5), c.cardChance);
    EXPECT_EQ(StatusRules::enemyDodgeChance(card, enemy, c.factor, 3), c.enemyChance);
  }
}

TEST(StatusDodge, ThiefModeRaisesAgilityInBothChecks) {
  // The enemy leads by 115 − 100 = 15, of which the styles give 10 back to the card, so d is 5 for
  // the enemy. Factor 1.2 lifts the card to 120, and 120 + 10 − 115 = 15 turns the dodge over to
  // the card: floor(1.5) + 5 = 6.
  const auto card = fighter("fighter", 100), enemy = fighter("normal", 115);
  EXPECT_EQ(StatusRules::cardDodgeChance(card, enemy, 1, 5), 0);
  EXPECT_EQ(StatusRules::enemyDodgeChance(card, enemy, 1, 3), 0 + 3);  // d = 5
  EXPECT_EQ(StatusRules::cardDodgeChance(card, enemy, 1.2, 5), 1 + 5);  // d = 15
  EXPECT_EQ(StatusRules::enemyDodgeChance(card, enemy, 1.2, 3), 0);
}

TEST(StatusPoison, PartyChanceByThiefLeader) {
  struct Case {
    int type;
    BattleFighter leader;
    double chance;
  };
  // With a thief who has stars the chance is type × 25 / (2 × stars): type 3 at 6 stars gives 75 /
  // 12 = 6.25. The fallback is 25 whatever the type, and types outside 1 to 3 give 0 before the
  // leader matters.
  for (const Case& c : std::vector<Case>{
           {1, fighter("thief", 0, 1), 12.5},
           {2, fighter("thief", 0, 1), 25},
           {3, fighter("thief", 0, 1), 37.5},
           {1, fighter("thief", 0, 6), 25.0 / 12},
           {3, fighter("thief", 0, 6), 6.25},
           {3, fighter("knight", 0, 6), 25},  // not a thief: the fallback
           {1, fighter("thief", 0, 0), 25},   // a thief without stars: the fallback
           {0, fighter("thief", 0, 1), 0},
           {4, fighter("knight", 0, 1), 0},
       }) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.leader.style << " " << c.leader.stars);
    EXPECT_DOUBLE_EQ(StatusRules::partyPoisonChance(c.type, c.leader), c.chance);
  }
}

TEST(StatusPoison, EnemyChanceByVariety) {
  struct Case {
    int type;
    const char* variety;
    double chance;
  };
  // Unlike the party's, these chances are whole numbers: type 1 on a human gives 13, not half of
  // type 2's 25. Varieties such as undead, etc and robot can't be poisoned.
  for (Case c : {Case{2, "human", 25}, Case{2, "animal", 13}, Case{2, "bird", 9}, Case{2, "element", 9},
                 Case{2, "insect", 7}, Case{1, "human", 13}, Case{3, "insect", 10}, Case{2, "undead", 0},
                 Case{3, "etc", 0}, Case{3, "robot", 0}, Case{0, "human", 0}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.variety);
    EXPECT_EQ(StatusRules::enemyPoisonChance(c.type, c.variety), c.chance);
  }
}

TEST(StatusParalysis, ChanceByHunterLeader) {
  struct Case {
    int type;
    BattleFighter leader;
    double chance;
  };
  // The base is 10 per type, and only a hunter lowers it, by 6 per star: type 3 against 2 stars is
  // 30 − 12 = 18, against 5 stars 30 − 30 = 0.
  for (const Case& c : std::vector<Case>{{1, fighter("knight", 0, 5), 10},
                                         {2, fighter("knight", 0, 5), 20},
                                         {3, fighter("thief", 0, 5), 30},
                                         {3, fighter("hunter", 0, 5), 0},
                                         {3, fighter("hunter", 0, 2), 18},
                                         {1, fighter("hunter", 0, 1), 4}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.leader.style << " " << c.leader.stars);
    EXPECT_EQ(StatusRules::paralysisChance(c.type, c.leader), c.chance);
  }
}

TEST(StatusRoll, SucceedsBelowTheChance) {
  // Each roll takes the next draw, so the order of the four checks matters. A draw becomes a whole
  // number from 0 to 99 and must lie strictly below the chance: 0 fails against 0, and 99 fails
  // against 99.
  ScriptedRandom r{0.124, 0.125, 0.0, 0.999};
  EXPECT_TRUE(StatusRules::roll(12.5, r));
  EXPECT_TRUE(StatusRules::roll(12.5, r));  // 12 < 12.5: the chance is not rounded
  EXPECT_FALSE(StatusRules::roll(0, r));
  EXPECT_FALSE(StatusRules::roll(99, r));
}

TEST(StatusDecay, PartyTickSequences) {
  const std::vector<BattleFighter> noPriest = {fighter("knight"), fighter("thief", 0, 6)};
  const std::vector<BattleFighter> priests = {fighter("priest", 0, 2), fighter("priest", 0, 3), fighter("knight")};
  const std::vector<BattleFighter> starless = {fighter("priest", 0, 0), fighter("knight")};
  struct Case {
    const std::vector<BattleFighter>* team;
    int type;
    size_t ticks;
  };
  // Without a priest a higher type lasts longer. Priests with stars shorten every type, while a
  // priest without stars leaves type 1 at its ten ticks.
  for (Case c : {Case{&noPriest, 1, 10}, Case{&noPriest, 2, 15}, Case{&noPriest, 3, 30}, Case{&priests, 1, 3},
                 Case{&priests, 2, 4}, Case{&priests, 3, 5}, Case{&starless, 1, 10}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " team of " << c.team->size());
    const double step = StatusRules::partyStep(c.type, *c.team);
    EXPECT_EQ(timesUntilCured({c.type, StatusRules::kPartyPoisonTime}, step).size(), c.ticks);
  }
  // The priests' step for type 1 is 12, so the third tick would pass below zero and ends the
  // ailment instead.
  EXPECT_EQ(timesUntilCured({1, 30}, StatusRules::partyStep(1, priests)), (std::vector<double>{30, 18, 6}));
}

TEST(StatusDecay, EnemyPoisonIgnoresPriestsAndTicksFiveTimesForType2) {
  EXPECT_EQ(timesUntilCured({2, StatusRules::kEnemyPoisonTime}, StatusRules::enemyStep(2)),
            (std::vector<double>{10, 8, 6, 4, 2}));
  // The step runs against the type, 3 for type 1 and 1 for type 3, so a stronger poison stays
  // longer.
  EXPECT_EQ(StatusRules::enemyStep(3), 1);
  EXPECT_EQ(StatusRules::enemyStep(1), 3);
}

TEST(StatusDecay, UnknownTypeOrNoStepEndsTheAilment) {
  EXPECT_EQ(StatusRules::partyStep(0, {}), 0);
  EXPECT_EQ(StatusRules::tick({5, 30}, StatusRules::partyStep(5, {})), BattleAilment{});
  // Reaching exactly 0 already ends the ailment; one unit more leaves it running with time 1.
  EXPECT_EQ(StatusRules::tick({1, 3}, 3), BattleAilment{});
  EXPECT_EQ(StatusRules::tick({1, 4}, 3), (BattleAilment{1, 1}));
  EXPECT_EQ(StatusRules::strength(30), 15);
  EXPECT_EQ(StatusRules::strength(7), 3);
  // The array index isn't the poison's type: poisonChecker::poisonName(2) gives a different text.
  EXPECT_EQ(StatusRules::poisonName[2], "致命的な毒");
}

}  // namespace
