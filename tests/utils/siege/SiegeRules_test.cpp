/*
 * Table-driven checks of the siege arithmetic: hits and counters, SP gain, terrain bonus, healing,
 * danger frames, potions and the look of the skills. The rules are static functions on plain
 * values, so no test needs a set-up or an order of calls. Several tables have rows on both sides
 * of a threshold, so a changed comparison or rounding shows up in a single row. The party's bar
 * and the SP gauge are both full at 400.
 */
#include "utils/siege/SiegeRules.h"

#include <gtest/gtest.h>

#include "models/app/Topography.h"

namespace qwd {
namespace {

// Damage is the attack less the defence with the fraction dropped, so 30.7 on 10 gives 20, and it
// stops at 0 instead of going negative.
TEST(SiegeRulesTest, HitsOnTheCastleAndItsCounter) {
  struct Hit {
    double attack, defence, damage;
  };
  // A defence at or above every attack cannot be hurt by normal hits.
  for (const Hit h : {Hit{100, 30, 70}, {30.7, 10, 20}, {30, 30, 0}, {10, 40, 0}})
    EXPECT_EQ(SiegeRules::castleDamage(h.attack, h.defence), h.damage) << h.attack << " on " << h.defence;
  struct Counter {
    double attack;
    std::vector<double> defences;
    double party, damage;
  };
  // One 11 among four 10s raises the party's defence to a whole 11, and the counter is then 100 -
  // 11 = 89.
  for (const Counter& c : {Counter{100, {10, 10, 10, 10, 11}, 11, 89}, Counter{40, {50, 50, 50, 50, 50}, 50, 0},
                           Counter{51, {50, 50, 50, 50, 50}, 50, 1}}) {
    EXPECT_EQ(SiegeRules::partyDefence(c.defences), c.party);
    EXPECT_EQ(SiegeRules::counterDamage(c.attack, c.defences), c.damage);
  }
}

// The gain is the counter's share of maxHp applied to the 400 gauge, with the share held between a
// tenth and a third: 150 of 1000 gives 0.15 × 400 = 60, while 99 of 1000 is lifted to 40.
TEST(SiegeRulesTest, TheSpGainIsATenthToAThirdOfTheGauge) {
  struct Case {
    double counter, maxHp, gain;
  };
  // A counter of 0 still gives 40 (ten turns fill the gauge); a third of
  // the maximum or more gives 133.
  for (const Case c : {Case{0, 1000, 40}, {99, 1000, 40}, {150, 1000, 60}, {333, 1000, 133}, {334, 1000, 133},
                       {900, 1000, 133}, {100, 400, 100}})
    EXPECT_EQ(SiegeRules::spGain(c.counter, c.maxHp), c.gain) << c.counter << " of " << c.maxHp;
}

TEST(SiegeRulesTest, SpecialsGainTheTerrainBonusWhereTheirElementBeatsTheTerrain) {
  struct Case {
    const char* element;
    const char* terrain;
    double factor;
  };
  // The size of the bonus comes with the terrain (1.15, 1.3 or 1.5); a pairing without an
  // advantage leaves the factor at 1.
  const Case cases[] = {{"fire", "coast", 1.15}, {"fire", "hills", 1.3},   {"fire", "valley", 1.5},
                        {"fire", "volcano", 1},  {"fire", "plains", 1},    {"water", "desert", 1.3},
                        {"earth", "sea", 1.5},   {"wind", "forest", 1.3},  {"light", "hills", 1},
                        {"dark", "river", 1}};
  for (const Case& c : cases) {
    const double t = SiegeRules::terrainFactor(c.element, Topography::find(c.terrain));
    EXPECT_DOUBLE_EQ(t, c.factor) << c.element << " on " << c.terrain;
  }
  // Without a terrain the factor is neutral, so a null pointer is a valid argument.
  EXPECT_EQ(SiegeRules::terrainFactor("fire", nullptr), 1);
  EXPECT_EQ(SiegeRules::specialDamage(100, 30, 1.15), 161);  // floor(70 × 2 × 1.15)
  EXPECT_EQ(SiegeRules::specialDamage(100, 30, 1), 140);
  EXPECT_EQ(SiegeRules::specialDamage(30, 30, 1.5), 1);  // at the defence: at least 1
  EXPECT_EQ(SiegeRules::specialDamage(10, 90, 1), 1);
}

TEST(SiegeRulesTest, HealsInHpAndNeverBeyondTheFullBar) {
  // piety 50 × 2 × (2 × 0.5 + 1) × 0.7 (R) = 140 HP.
  EXPECT_DOUBLE_EQ(SiegeRules::healAmount(50, 2, "R", 2, 0.5, 1), 140);
  EXPECT_DOUBLE_EQ(SiegeRules::healAmount(50, 2, "SSR", 2, 0.5, 1), 200);
  // A rarity outside N to SSR heals at a tenth.
  EXPECT_DOUBLE_EQ(SiegeRules::healAmount(50, 2, "ESA", 2, 0.5, 1), 20);
  // Healing comes in HP while the bar counts to 400: 140 of 1400 HP is 40 on the bar, so 100
  // becomes 140 and 390 stops at 400.
  EXPECT_DOUBLE_EQ(SiegeRules::barAfterHeal(100, 140, 1400), 140);
  EXPECT_DOUBLE_EQ(SiegeRules::barAfterHeal(390, 140, 1400), 400);
  // The way back from bar to HP: 140 / 400 × 1400 = 490.
  EXPECT_DOUBLE_EQ(SiegeRules::hpOfBar(140, 1400), 490);
  EXPECT_DOUBLE_EQ(SiegeRules::hpOfBar(400, 1400), 1400);
}

TEST(SiegeRulesTest, DangerFramesAndTheEnds) {
  struct Case {
    double hp;
    const char* frame;
  };
  // Exactly half (450 of 900) is still normal and exactly a third (300) is still attention. The
  // frame names are compared as text, so they must match letter for letter.
  for (const Case c : {Case{900, "normal"}, {450, "normal"}, {449, "attention"}, {300, "attention"}, {299, "denger"}})
    EXPECT_STREQ(SiegeRules::dangerFrame(c.hp, 900), c.frame) << c.hp;
  // HP is fractional, and anything below one whole point counts as gone.
  EXPECT_TRUE(SiegeRules::partyDown(0.5));
  EXPECT_FALSE(SiegeRules::partyDown(1));
  EXPECT_TRUE(SiegeRules::castleFallen(0.9));
  EXPECT_FALSE(SiegeRules::castleFallen(1));
}

TEST(SiegeRulesTest, PotionsFillTheirGaugeAndAreRefusedWhenItIsFull) {
  using P = SiegeRules::Potion;
  struct Case {
    P kind;
    double bar, sp;
    bool refused;
    double after;
  };
  // The result's bar carries the gauge that the potion fills, so for the SP kinds `after` is the
  // SP: 100 + 200 = 300. A half potion that would overflow is accepted and capped at 400.
  const Case cases[] = {
      {P::Half, 150, 0, false, 350}, {P::Half, 350, 0, false, 400}, {P::Half, 400, 0, true, 400},
      {P::Full, 10, 0, false, 400},  {P::Full, 400, 0, true, 400},  {P::SpHalf, 0, 300, false, 400},
      {P::SpHalf, 0, 100, false, 300}, {P::SpFull, 0, 399, false, 400}, {P::SpFull, 0, 400, true, 400},
  };
  for (const Case& c : cases) {
    const auto r = SiegeRules::potion(c.kind, c.bar, c.sp);
    EXPECT_EQ(r.refused, c.refused) << static_cast<int>(c.kind) << " " << c.bar << " " << c.sp;
    EXPECT_EQ(r.bar, c.after) << static_cast<int>(c.kind) << " " << c.bar << " " << c.sp;
  }
  // The kind comes back through the second argument; the return value tells whether the name is a
  // potion at all.
  P kind{};
  EXPECT_TRUE(SiegeRules::potionOf("SpPotionHalfUsed", kind));
  EXPECT_EQ(kind, P::SpHalf);
  EXPECT_FALSE(SiegeRules::potionOf("ElixirUsed", kind));
}

TEST(SiegeRulesTest, SkillClipsAndCameraMoves) {
  EXPECT_EQ(SiegeRules::skillLook("catapult").layer, SiegeRules::ClipLayer::Upper);
  EXPECT_EQ(SiegeRules::skillLook("catapult").camera, (std::vector<double>{0.5, 1.5, 1}));
  EXPECT_EQ(SiegeRules::skillLook("ladder").scale, 0.5);
  EXPECT_EQ(SiegeRules::skillLook("ladder").x, 480);
  EXPECT_TRUE(SiegeRules::skillLook("healing_N").camera.empty());
  EXPECT_TRUE(SiegeRules::skillLook("volley_arrows").camera.empty());
  EXPECT_TRUE(SiegeRules::healingSkill("healing_R"));
  EXPECT_FALSE(SiegeRules::healingSkill("catapult"));
}

}  // namespace
}  // namespace qwd
