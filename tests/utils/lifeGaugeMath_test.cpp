/*
 * Checks the arithmetic behind the life and SP bars on plain numbers, without a stage or a clock.
 * Tables cover damage jitter, the new bar widths and HP after hits and heals, and the frame and
 * text chosen for a given HP. Values on both sides of a rounding step or a limit are picked on
 * purpose.
 */
#include "utils/lifeGaugeMath.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"

using qwd::lifeGaugeMath;
using Party = lifeGaugeMath::Party;

namespace {

TEST(LifeGaugeJitter, Table) {
  struct Case {
    double damage, r, expected;
  };
  // For 100 damage the rows fit 98 + floor(6r): r = 0.5 gives 98 + 3 = 101 and r = 0.999 gives 98
  // + 5 = 103. No damage stays at 0 whatever is drawn.
  for (Case c : {Case{100, 0.0, 98}, Case{100, 0.999, 103}, Case{100, 0.5, 101}, Case{0, 0.7, 0},
                 Case{150, 0.0, 146}, Case{150, 0.999, 153}}) {
    SCOPED_TRACE(testing::Message() << c.damage << " r=" << c.r);
    EXPECT_EQ(lifeGaugeMath::jitter(c.damage, c.r), c.expected);
  }
}

TEST(LifeGaugeJitter, SeededDrawsStayWithinTheirBoundsAndRepeat) {
  // Two generators with one seed must stay in step, so a call that drew once more than the other
  // would break the match in a later round.
  platform::SeededRandom a(42), b(42);
  for (int i = 0; i < 200; ++i) {
    const double d = lifeGaugeMath::jitter(100, a);
    EXPECT_GE(d, 98);
    EXPECT_LE(d, 103);
    EXPECT_EQ(d, lifeGaugeMath::jitter(100, b));
  }
}

TEST(LifeGaugeDamage, EnemyBars) {
  struct Case {
    const char* name;
    double width, damage, hp, expected;
  };
  // The loss is rounded, not the width: 103 of 400 HP takes 51.5 px, rounded to 52, and leaves
  // 148, where rounding 148.5 would give 149.
  for (Case c : {Case{"LowestJitterOf100On400Hp", 200, 98, 400, 151}, Case{"HighestJitter", 200, 103, 400, 148},
                 Case{"HalfRoundsUp", 200, 1, 400, 199}, Case{"AllHitOn1000Hp", 200, 500, 1000, 100},
                 Case{"EmptiesAt0", 200, 500, 100, 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lifeGaugeMath::enemyBarAfter(c.width, c.damage, c.hp), c.expected);
  }
  // The enemy's HP is the divisor, so 0 is refused with an Error.
  EXPECT_THROW(lifeGaugeMath::enemyBarAfter(200, 10, 0), platform::Error);
}

TEST(LifeGaugeDamage, PartyBarAndRunStateMoveTogether) {
  struct Case {
    const char* name;
    Party before;
    double damage, maxHp;
    bool rounded;
    Party after;
  };
  // 148 of 600 HP takes 98.67 px. Rounded that is 99 and leaves 301, while the HP is 600 - 148 =
  // 452 in either mode.
  for (Case c : {
           Case{"UnroundedHitOf150On600", {400, 600}, 150, 600, false, {300, 450}},
           Case{"UnroundedKeepsFractions", {400, 600}, 148, 600, false, {400 - 148 * 400.0 / 600, 452}},
           Case{"RoundedHit", {400, 600}, 148, 600, true, {301, 452}},
           Case{"ExactTrapOfTheWholeTeam", {400, 600}, 600, 600, true, {0, 0}},
           Case{"NeverBelowZero", {10, 15}, 600, 600, true, {0, 0}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lifeGaugeMath::partyAfterDamage(c.before, c.damage, c.maxHp, c.rounded), c.after);
  }
  EXPECT_THROW(lifeGaugeMath::partyAfterDamage({400, 10}, 1, -5, true), platform::Error);
}

TEST(LifeGaugeHealing, HealAndSpTables) {
  EXPECT_EQ(lifeGaugeMath::partyAfterHeal(500, 600), (Party{400, 600})) << "capped at the full bar";
  // Half of the 400 px bar reads back as half of the 600 HP.
  EXPECT_EQ(lifeGaugeMath::partyAfterHeal(200, 600), (Party{200, 300}));
  EXPECT_EQ(lifeGaugeMath::partyAfterHeal(0, 600), (Party{0, 0}));

  struct Case {
    double width, amount, expected;
    bool full;
  };
  // 160 + 20 is cut to 170, the width at which spFull turns true. 85 is half of it and not full.
  for (Case c : {Case{160, 20, 170, true}, Case{0, 85, 85, false}, Case{85, 85, 170, true}, Case{170, 170, 170, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << "+" << c.amount);
    EXPECT_EQ(lifeGaugeMath::spAfterGain(c.width, c.amount), c.expected);
    EXPECT_EQ(lifeGaugeMath::spFull(c.expected), c.full);
  }
}

TEST(LifeGaugeCheck, FramesAndTexts) {
  struct Case {
    double hp, maxHp;
    const char* frame;
    const char* text;
  };
  // The frame changes at a third and at half of the maximum, here 200 and 300, with the limit
  // itself in the better frame. 199.5 is judged unrounded and shows denger although its text says
  // 200.
  for (Case c : {Case{199.5, 600, "denger", "200/600"}, Case{200, 600, "attention", "200/600"},
                 Case{299, 600, "attention", "299/600"}, Case{300, 600, "normal", "300/600"},
                 Case{0, 600, "denger", "0/600"}, Case{600, 600, "normal", "600/600"}}) {
    SCOPED_TRACE(c.hp);
    // The frame comes back as a C string, so its characters are compared and not the pointers.
    EXPECT_STREQ(lifeGaugeMath::lifeFrame(c.hp, c.maxHp), c.frame);
    EXPECT_EQ(lifeGaugeMath::lifeText(c.hp, c.maxHp), c.text);
  }
  EXPECT_EQ(lifeGaugeMath::damageText(-5), "0");
  EXPECT_EQ(lifeGaugeMath::damageText(0), "0");
  EXPECT_EQ(lifeGaugeMath::damageText(123), "123");
}

}  // namespace
