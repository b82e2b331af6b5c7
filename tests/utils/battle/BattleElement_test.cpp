/*
 * Checks the damage factor between an attacker's and a target's element. Four elements form a
 * circle with an advantage one way and a penalty the other, and light and dark stand apart as a
 * pair. An unknown text gives an empty result and not a neutral 1, so callers must handle it.
 */
#include "utils/battle/BattleElement.h"

#include <gtest/gtest.h>

#include <string>

using qwd::BattleElement;

namespace {

TEST(BattleElement, EachBeatsTheNextOfItsCircleAndLosesTheOtherWay) {
  struct Pair {
    const char* winner;
    const char* loser;
  };
  for (Pair p : {Pair{"fire", "wind"}, Pair{"wind", "earth"}, Pair{"earth", "water"}, Pair{"water", "fire"},
                 Pair{"light", "dark"}, Pair{"dark", "light"}}) {
    SCOPED_TRACE(std::string(p.winner) + " over " + p.loser);
    EXPECT_EQ(BattleElement::factor(p.winner, p.loser), 1.2);
    // Light and dark each beat the other at 1.2, so the reverse penalty is checked only for the
    // circle. std::string makes this compare text and not pointers.
    if (std::string(p.winner) != "light" && std::string(p.winner) != "dark") {
      EXPECT_EQ(BattleElement::factor(p.loser, p.winner), 0.8);
    }
  }
}

TEST(BattleElement, SelfAndNeutralFactors) {
  struct Case {
    const char* attacker;
    const char* target;
    double factor;
  };
  // The order of the arguments matters: none on fire is 1, but fire on none is 0.8.
  for (Case c : {Case{"fire", "fire", 0.9}, Case{"light", "light", 0.8}, Case{"dark", "dark", 0.9},
                 Case{"none", "none", 0.9}, Case{"none", "fire", 1}, Case{"fire", "none", 0.8},
                 Case{"fire", "earth", 1}, Case{"light", "water", 1}, Case{"water", "dark", 0.8}}) {
    SCOPED_TRACE(std::string(c.attacker) + " on " + c.target);
    EXPECT_EQ(BattleElement::factor(c.attacker, c.target), c.factor);
  }
}

TEST(BattleElement, TextsOutsideTheSevenHaveNoFactor) {
  EXPECT_FALSE(BattleElement::factor("ice", "fire"));
  EXPECT_FALSE(BattleElement::factor("fire", ""));
  EXPECT_FALSE(BattleElement::factor("Fire", "fire"));
  EXPECT_FALSE(BattleElement::known("thunder"));
  // Indices count from 0, so none is the last of seven.
  EXPECT_EQ(BattleElement::index("none"), 6);
}

}  // namespace
