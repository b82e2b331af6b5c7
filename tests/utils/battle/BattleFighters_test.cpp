/*
 * Checks how cards, enemies and the run's poison become the values a battle works with. Poison
 * goes in as an optional and comes back as one, and incomplete source data turns into plain
 * numbers.
 */
#include "utils/battle/BattleFighters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using platform::Record;
using platform::Value;
using qwd::BattleAilment;
using qwd::BattleFighters;

namespace {

// An ailment is a type and an amount left. An amount of 0 or a type outside 1 to 3 becomes the
// empty ailment, so such values do not survive the way there and back.
TEST(BattleFighters, TheRunStatesPoisonAsAnAilmentAndBack) {
  struct Case {
    const char* name;
    std::optional<BattleAilment> poison;
    BattleAilment ailment;
  };
  const Case cases[] = {
      {"none", std::nullopt, {}},
      {"a running poison", BattleAilment{2, 18}, {2, 18}},
      {"a spent one", BattleAilment{2, 0}, {}},
      {"a type outside 1 to 3", BattleAilment{7, 30}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BattleFighters::ailmentOf(c.poison), c.ailment);
  }
  EXPECT_EQ(BattleFighters::heldOf({3, 12}), (BattleAilment{3, 12}));
  EXPECT_EQ(BattleFighters::heldOf({3, 0}), std::nullopt) << "a spent poison is no poison";
  EXPECT_EQ(BattleFighters::heldOf({}), std::nullopt);
}

// Counting bytes would give 9 for this text, as each star takes three bytes in UTF-8.
TEST(BattleFighters, ACardsStarsAreCountedByCharacter) {
  qwd::CardOwnedObject card;
  card.style = "thief";
  card.element = "fire";
  card.stars = "★★★";  // three characters of three bytes each
  card.attack = 120;
  card.intelligence = 61;
  const auto f = BattleFighters::fromCard(card);
  EXPECT_EQ(f.stars, 3);
  EXPECT_EQ(f.attack, 120);
  EXPECT_EQ(f.intelligence, 61);
  card.stars = "";
  EXPECT_EQ(BattleFighters::fromCard(card).stars, 0);
}

TEST(BattleFighters, AnEnemyWithoutAHealingSpellStrikes) {
  qwd::EnemyEntry enemy;
  enemy.name_id = "ゴブリン";
  enemy.style = "fighter";
  enemy.element = "earth";
  enemy.poison = 2;
  // NaN stands for a missing number and must become 0, since any ordered comparison with NaN is
  // false.
  enemy.paralysis = std::nan("");
  const auto f = BattleFighters::fromEnemy(enemy);
  EXPECT_FALSE(f.heals);
  EXPECT_EQ(f.poison, 2);
  EXPECT_EQ(f.paralysis, 0);
}

}  // namespace
