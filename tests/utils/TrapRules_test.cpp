// The trap rules as tables of cases: the draw (the chute on the last floor),
// finding, the disarm numbers and text, the retry, the pendulum gauge, what
// a fired trap does, damage, poison, the teleporter and the poison tick.
#include "utils/TrapRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/battle/ScriptedRandom.h"

namespace {

using qwd::TrapRules;
using Party = TrapRules::Party;

// Only the type differs between records, because the draw is tested by type and position alone.
std::vector<qwd::PlaceObject::TrapRecord> traps(std::initializer_list<double> types) {
  std::vector<qwd::PlaceObject::TrapRecord> out;
  for (double t : types) out.push_back({t, 1, 1, nullptr});
  return out;
}

// Piety is fixed at 0, as none of the trap cases here depend on it.
qwd::StepRules::Member card(const char* style, double luck, double agility, double intelligence) {
  return {style, luck, agility, intelligence, 0};
}

TEST(TrapRules, TheTableKnowsTheElevenTypesOnly) {
  struct Row {
    int type;
    const char* name;
    double base;
    const char* clip;
    int poison;
  };
  const Row rows[] = {{1, "火矢", 30, "trapOut1", 0},     {5, "岩", 500, "trapOut5", 0},
                      {6, "毒矢", 30, "trapOut6", 1},     {7, "毒ガス", 150, "trapOut7", 2},
                      {8, "シュート", 300, "trapOut8", 0}, {9, "警報", 0, "trapOut9", 0},
                      {10, "テレポーター", 0, "trapOut10", 0}, {11, "振子斧", 200, "", 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    const auto* t = TrapRules::trap(r.type);
    // Stops the test on a null pointer, since the next lines dereference it.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, r.name);
    EXPECT_EQ(t->baseDamage, r.base);
    EXPECT_EQ(t->clip, r.clip);
    EXPECT_EQ(t->poisonType, r.poison);
  }
  // Types 30 and 50 are valid for holders but have no entry in the trap table, so a lookup must
  // allow for null.
  for (int type : {0, 12, 30, 50, -1}) EXPECT_FALSE(TrapRules::trap(type)) << type;
  EXPECT_TRUE(TrapRules::playable(3, 1));
  EXPECT_FALSE(TrapRules::playable(3, 0)) << "rank 0 would divide by 0";
  EXPECT_FALSE(TrapRules::playable(12, 2));
  EXPECT_FALSE(TrapRules::playable(2.5, 2));
}

// The result is an index into the floor's list. Of three traps a draw of 0.5 lands on index 1, the
// chute; on the last floor a second draw then picks another trap. If every trap is a chute, one
// draw is used and nothing is met.
TEST(TrapRules, TheLastFloorNeverMeetsAChuteAndAllChutesMeetNothing) {
  struct Case {
    const char* what;
    std::vector<qwd::PlaceObject::TrapRecord> floor;
    bool last;
    std::vector<double> draws;
    std::optional<size_t> met;
    size_t used;
  };
  const Case cases[] = {
      {"a chute before the last floor", traps({1, 8, 2}), false, {0.5}, 1, 1},
      {"a chute on the last floor gives way", traps({1, 8, 2}), true, {0.5, 0.9}, 2, 2},
      {"the other trap drawn at once", traps({1, 8, 2}), true, {0.0}, 0, 1},
      {"all chutes on the last floor", traps({8, 8}), true, {0.1}, std::nullopt, 1},
      {"all chutes before it", traps({8, 8}), false, {0.9}, 1, 1},
      {"no traps", traps({}), false, {}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom random(c.draws);
    EXPECT_EQ(TrapRules::drawTrap(c.floor, c.last, random), c.met);
    // The number of draws is part of the rule: a draw more or less would shift every later result
    // from the same generator.
    EXPECT_EQ(random.used(), c.used);
  }
}

// A hunter with luck above 0 finds the trap without a draw. A thief needs a draw below 30 + 40 ×
// 0.5 = 50 %, so 0.49 finds and 0.50 does not. Teams with neither must not use up a draw.
TEST(TrapRules, AHunterWithLuckFindsEveryTrapAThiefRollsAndOthersFindNone) {
  struct Case {
    const char* what;
    qwd::StepRules::Team team;
    std::vector<double> draws;
    bool found;
  };
  // Config: first 30, delta 0.5; a thief of luck 40 finds with 50 %.
  const Case cases[] = {
      {"hunter with luck", {card("hunter", 1, 0, 0), card("fighter", 99, 0, 0)}, {}, true},
      {"hunter without luck, no thief", {card("hunter", 0, 0, 0)}, {}, false},
      {"thief below the chance", {card("thief", 40, 0, 0)}, {0.49}, true},
      {"thief at the chance", {card("thief", 40, 0, 0)}, {0.50}, false},
      {"neither job", {card("fighter", 99, 99, 99), card("priest", 99, 99, 99)}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom random(c.draws);
    const Party p = TrapRules::partyOf(c.team);
    EXPECT_EQ(TrapRules::finds(p, 30, 0.5, random), c.found);
    EXPECT_EQ(random.used(), c.draws.size());
  }
  EXPECT_EQ(TrapRules::findChance(TrapRules::partyOf({card("thief", 40, 0, 0)}), 30, 0.5), 50);
}

// Knowledge is intelligence × 2 / rank, 60 × 2 / 2 = 60, and the true rate is (60 + 80) / 2 = 70.
// A first draw below 0.60 means the rank is known. Otherwise a second draw guesses a rank from 1
// up to the true one, and the shown rate uses that guess: rank 1 gives 140, capped at 100. The
// wizard's 999 is left out.
TEST(TrapRules, TheDisarmExampleKnownOrGuessed) {
  // Intelligence 60 and agility 80 among thieves and hunters, from two cards.
  const Party p = TrapRules::partyOf({card("thief", 0, 80, 10), card("hunter", 0, 5, 60), card("wizard", 0, 0, 999)});
  ASSERT_EQ(p.intelligence, 60);
  ASSERT_EQ(p.agility, 80);
  struct Case {
    const char* what;
    std::vector<double> draws;
    uint32_t guessed, shown;
  };
  const Case cases[] = {
      {"known", {0.59}, 0, 70},
      {"guessed rank 1", {0.60, 0.0}, 1, 100},
      {"guessed rank 2", {0.60, 0.99}, 2, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom random(c.draws);
    const auto d = TrapRules::disarm(p, 2, random);
    EXPECT_EQ(d.knowledge, 60u);
    EXPECT_EQ(d.trueRate, 70u);
    // A guessed rank of 0 stands for no guess, when the shown rate is the true one.
    EXPECT_EQ(d.guessedRank, c.guessed);
    EXPECT_EQ(d.shownRate, c.shown);
    EXPECT_EQ(d.confidence, 0u);
    EXPECT_EQ(random.used(), c.draws.size());
  }
  ScriptedRandom known({0.0});
  const auto d = TrapRules::disarm(p, 2, known);
  EXPECT_EQ(TrapRules::disarmText(*TrapRules::trap(2), 3, d, false),
            "仲間が前方に罠を発見しました！<br>推測:<font color='#FF0000'>丸太(lv.3)<br>自信:ある</font>"
            "<br>解除成功率:<font color='#FF0000'>70%</font><br>罠の解除を試みますか?");
}

// Confidence falls into four steps with inclusive lower bounds: 50 and up, 35 to 49, 20 to 34, and
// below 20. Only the top step names the trap without a question mark.
TEST(TrapRules, ConfidenceFollowsTheThresholdsAndTheRetryHeadsTheText) {
  struct Case {
    double intelligence;  // at rank 2, v = intelligence
    size_t confidence;
    const char* label;
  };
  const Case cases[] = {{50, 0, "ある"},       {49, 1, "まあまあある"}, {35, 1, "まあまあある"},
                        {34, 2, "あまりない"}, {20, 2, "あまりない"},   {19, 3, "・・・"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intelligence);
    // A draw of 0.0 makes the rank known in each case, so confidence is seen to follow knowledge
    // and not the draw.
    ScriptedRandom random({0.0});
    const auto d = TrapRules::disarm(Party{0, 0, c.intelligence, 0, 0, 0, false}, 2, random);
    EXPECT_EQ(d.knowledge, c.intelligence);
    EXPECT_EQ(d.confidence, c.confidence);
    const std::string text = TrapRules::disarmText(*TrapRules::trap(1), 1, d, true);
    const std::string guess = c.confidence == 0 ? "火矢(lv.1)" : "火矢(lv.1)？";
    // Only the start of the text is compared, which leaves the success rate out of this test.
    EXPECT_TRUE(text.starts_with("罠は解除されていません…。<br>推測:<font color='#FF0000'>" + guess + "<br>自信:" +
                                 std::string(c.label) + "</font>"))
        << text;
  }
}

// Guesses never exceed the true rank, and a smaller divisor can only raise the rate. At rank 1
// there is just one rank to guess.
TEST(TrapRules, TheShownRateIsNeverBelowTheTrueRate) {
  for (int rank = 1; rank <= 7; ++rank)
    for (double draw : {0.0, 0.3, 0.6, 0.99}) {
      // The first draw of 0.99 forces a guess, as knowledge is at most 40 × 2 / 1 = 80 here. The
      // second draw picks the rank.
      ScriptedRandom random({0.99, draw});
      const auto d = TrapRules::disarm(Party{0, 0, 40, 170, 0, 0, false}, rank, random);
      EXPECT_GE(d.shownRate, d.trueRate) << rank;
      if (rank == 1) {
        EXPECT_EQ(d.shownRate, d.trueRate) << "at rank 1 every guess is the truth";
      }
    }
  // v of 100 or more always shows the truth, whatever the draw.
  ScriptedRandom random({0.99});
  // 150 × 2 / 3 = 100, so even a draw of 0.99 counts as known and no second draw is needed.
  const auto d = TrapRules::disarm(Party{0, 0, 150, 0, 0, 0, false}, 3, random);
  EXPECT_EQ(d.knowledge, 100u);
  EXPECT_EQ(d.guessedRank, 0u);
}

// The draw must be strictly below the rate, so a rate of 0 fails even on a draw of 0.0. The retry
// takes the best luck among hunters and thieves and not their sum: 30 + 60 × 0.5 = 60.
TEST(TrapRules, TheDisarmRollAndTheRetry) {
  ScriptedRandom zero({0.0});
  EXPECT_FALSE(TrapRules::disarmSucceeds(TrapRules::Disarm{}, zero)) << "a true rate of 0 always fails";
  TrapRules::Disarm d;
  d.trueRate = 70;
  ScriptedRandom below({0.69}), at({0.70});
  EXPECT_TRUE(TrapRules::disarmSucceeds(d, below));
  EXPECT_FALSE(TrapRules::disarmSucceeds(d, at));
  EXPECT_EQ(TrapRules::retryChance(TrapRules::partyOf({card("hunter", 60, 0, 0), card("thief", 20, 0, 0)}), 30, 0.5),
            60);
}

// The zone is 3 px for each percent, so 70 gives 210 of the full 300. The bar must stop strictly
// inside it, which is why a rate of 100 still fails at exactly 300 and a rate of 0 fails at 0.
TEST(TrapRules, ThePendulumGauge) {
  const Party p = TrapRules::partyOf({card("thief", 40, 90, 0)});
  EXPECT_EQ(TrapRules::pendulumRate(p, 3), 70u);
  EXPECT_EQ(TrapRules::zoneWidth(70), 210);
  EXPECT_EQ(TrapRules::pendulumRate(TrapRules::partyOf({card("hunter", 90, 300, 0)}), 3), 100u);
  struct Case {
    uint32_t rate;
    double bar;
    bool passes;
  };
  const Case cases[] = {{100, 300, false}, {100, 299.99, true}, {70, 210, false}, {70, 209.5, true}, {0, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(TrapRules::pendulumPasses(c.rate, c.bar), c.passes) << c.rate << " " << c.bar;
  EXPECT_EQ(TrapRules::barWidth(90), 300) << "a bar of exactly 300 px at the top of the swing";
  EXPECT_EQ(TrapRules::barWidth(180 + 90), 300);
  // The width follows 300 × |sin(phase)| with the phase in degrees: 30 gives 150. The tolerance
  // absorbs rounding in the sine, which is not exactly 0 at 180.
  EXPECT_NEAR(TrapRules::barWidth(30), 150, 1e-9);
  EXPECT_NEAR(TrapRules::barWidth(180), 0, 1e-9);
  // Holds for a phase step of 2 degrees a frame: 45 frames up to 90 and 45 back down.
  EXPECT_EQ(90 / TrapRules::kPhasePerFrame * 2, 90) << "a full swing takes 90 frames";
}

// The same type acts differently on the floor and with a holder. A chute drops the party only from
// the floor and otherwise deals damage, and an alarm calls enemies only with a holder. Type 0
// means cleared on the floor but nothing with a holder, and types 30 and 50 act only with one.
TEST(TrapRules, WhatAFiredTrapDoes) {
  using E = TrapRules::Effect;
  struct Case {
    int type;
    bool holder;
    E effect;
    const char* text;
  };
  const Case cases[] = {
      {0, false, E::Cleared, "仲間が罠を解除した!!"},
      {8, false, E::Chute, "罠が発動した!!<br>下の階に落下した!"},
      {10, false, E::Teleporter, "テレポーター!!<br>どこかに飛ばされた!!"},
      {9, false, E::FloorDamage, "罠が発動した!!<br>ダメージを受けた!"},
      {3, false, E::FloorDamage, "罠が発動した!!<br>ダメージを受けた!"},
      {10, true, E::Teleporter, "テレポーター!!<br>どこかに飛ばされた!!"},
      {9, true, E::Punishment, "警報が鳴り出した!!<br>敵が現れた!!"},
      {30, true, E::Punishment, "旅人が攻撃してきた!!"},
      {50, true, E::Punishment, "兵士が攻撃してきた!!"},
      {8, true, E::HolderDamage, "仲間は罠を見破れなかった!!<br>ダメージを受けた!"},
      {0, true, E::Nothing, ""},
      {30, false, E::Nothing, ""},
      {12, true, E::Nothing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.holder ? " holder" : " floor"));
    const auto f = TrapRules::fire(c.type, c.holder);
    EXPECT_EQ(f.effect, c.effect);
    EXPECT_EQ(f.text, c.text);
  }
}

// Damage is the table's base times the second argument: type 11 gives 200 × 2 = 400. Types without
// a table entry give 0.
TEST(TrapRules, DamagePoisonAndTheTeleporter) {
  EXPECT_EQ(TrapRules::damage(2, 3), 240);
  EXPECT_EQ(TrapRules::damage(9, 5), 0) << "a floor alarm hurts nobody";
  EXPECT_EQ(TrapRules::damage(11, 2), 400);
  EXPECT_EQ(TrapRules::damage(30, 2), 0);
  EXPECT_EQ(TrapRules::poisonOf(6), (qwd::BattleAilment{1, 30}));
  EXPECT_EQ(TrapRules::poisonOf(7), (qwd::BattleAilment{2, 30}));
  EXPECT_FALSE(TrapRules::poisonOf(1));
  EXPECT_EQ(TrapRules::teleportChance(TrapRules::partyOf({card("priest", 75, 0, 0)}), 3), 50);
  // The division is floored before doubling: 74 / 3 becomes 24, then 48. Doubling first would give
  // 49.
  EXPECT_EQ(TrapRules::teleportChance(TrapRules::partyOf({card("priest", 74, 0, 0)}), 3), 48);
  ScriptedRandom first({0.0}), last({0.999});
  EXPECT_EQ(TrapRules::teleportFloor(3, first), 0u);
  // Floors count from 0, so three floors give the indices 0 to 2, and the title adds one for
  // display.
  EXPECT_EQ(TrapRules::teleportFloor(3, last), 2u) << "the last floor may be drawn";
  EXPECT_EQ(TrapRules::dungeonTitle(2), "地下3F");
}

// The loss is limited to the HP left minus 1: with 30 left, a tick of 40 becomes 29. At 1 HP or
// less it is 0 and not negative, since a negative loss would heal.
TEST(TrapRules, APoisonTickNeverTakesThePartyBelowOneHp) {
  struct Case {
    double hpLeft, jitter, tick;
  };
  // Whole HP 1200, type 2: 40 a step, 39 to 41 after the jitter.
  const Case cases[] = {{1200, 0.0, 39}, {1200, 0.5, 40}, {1200, 0.99, 41}, {30, 0.5, 29}, {1, 0.5, 0}, {0.5, 0.5, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TrapRules::poisonTick(1200, 2, c.hpLeft, c.jitter), c.tick) << c.hpLeft << " " << c.jitter;
}

}  // namespace
