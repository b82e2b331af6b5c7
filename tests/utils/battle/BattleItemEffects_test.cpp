/*
 * Checks how battle items and healing skills change the bars, whose lengths are widths and not
 * points. Each item is found by its method name, its gains are applied through one capped
 * addition, and the bars are compared with the expected ones. Skill heals first scale points to a
 * width.
 */
#include "utils/battle/BattleItemEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qwd::BattleItemEffects;

namespace {

// The bars after one item: the HP bar and the SP bars (front first).
struct Bars {
  double hp;
  std::vector<double> sp;
  friend bool operator==(const Bars&, const Bars&) = default;
};

// The front SP bar is handled before the gain for all bars, so it passes through both steps. An
// empty SP list is allowed.
Bars apply(const BattleItemEffects::Effect& e, Bars b) {
  b.hp = BattleItemEffects::healed(b.hp, e.hp, BattleItemEffects::kHpFull);
  if (!b.sp.empty()) b.sp[0] = BattleItemEffects::healed(b.sp[0], e.spFront, BattleItemEffects::kSpFull);
  for (auto& w : b.sp) w = BattleItemEffects::healed(w, e.spAll, BattleItemEffects::kSpFull);
  return b;
}

}  // namespace

// Bars stop at 400 for HP and 170 for SP. Half items add 200 or 85: the half elixir takes HP 250
// to 450, capped at 400, and SP 100 to 185, capped at 170. Cures and the escape leave the bars
// alone and only set a flag.
TEST(BattleItemEffects, EachItemAsARow) {
  struct Case {
    std::string method;
    int num;
    Bars before, after;
  };
  const Case cases[] = {
      {"PotionUsed", 93, {10, {0, 0}}, {400, {0, 0}}},
      {"PotionHalfUsed", 94, {300, {0}}, {400, {0}}},  // 400, not 500
      {"PotionHalfUsed", 94, {100, {0}}, {300, {0}}},
      {"SpPotionUsed", 95, {100, {20, 0}}, {100, {170, 0}}},
      {"SpPotionHalfUsed", 96, {100, {100, 0}}, {100, {170, 0}}},
      {"SpPotionHalfUsed", 96, {100, {20, 0}}, {100, {105, 0}}},
      {"NostrumHalfUsed", 97, {100, {100, 170, 0}}, {100, {170, 170, 85}}},
      {"NostrumUsed", 98, {100, {100, 170, 0}}, {100, {170, 170, 170}}},
      {"ElixirUsed", 99, {1, {0, 5}}, {400, {170, 170}}},
      {"ElixirHalfUsed", 100, {250, {0, 100}}, {400, {85, 170}}},
      {"PoisonClear", 107, {100, {10}}, {100, {10}}},
      {"ParalysisClear", 108, {100, {10}}, {100, {10}}},
      {"Escape", 109, {100, {10}}, {100, {10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    const auto* e = BattleItemEffects::find(c.method);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->num, c.num);
    EXPECT_EQ(apply(*e, c.before), c.after);
  }
  EXPECT_TRUE(BattleItemEffects::find("PoisonClear")->curesPoison);
  EXPECT_TRUE(BattleItemEffects::find("ParalysisClear")->curesParalysis);
  EXPECT_TRUE(BattleItemEffects::find("Escape")->escape);
  EXPECT_EQ(BattleItemEffects::find("ItemAttack"), nullptr) << "the throw has its own record";
  EXPECT_EQ(BattleItemEffects::find("StoneUsed"), nullptr);
  EXPECT_EQ(BattleItemEffects::table().size(), 11u);
}

// The heal's share of the maximum is added to the bar: 200 + 400 × 250 / 1000 = 300. The enemy's
// bar is 200 wide, so 30 of 60 adds 100. A maximum of 0 skips the division.
TEST(BattleItemEffects, SkillHealsScaleByTheMaximum) {
  EXPECT_DOUBLE_EQ(BattleItemEffects::magicHealingWidth(200, 250, 1000), 300);
  EXPECT_DOUBLE_EQ(BattleItemEffects::magicHealingWidth(390, 250, 1000), 400);
  EXPECT_DOUBLE_EQ(BattleItemEffects::magicHealingWidth(200, 250, 0), 200) << "no party HP: unchanged";
  EXPECT_DOUBLE_EQ(BattleItemEffects::enemyHealingWidth(50, 30, 60), 150);
  EXPECT_DOUBLE_EQ(BattleItemEffects::enemyHealingWidth(150, 30, 60), 200);
}

// Both conditions must hold: the flag is false and the place is not the colosseo.
TEST(BattleItemEffects, TheFlightOnlyFromAnOrdinaryBattle) {
  EXPECT_TRUE(BattleItemEffects::escapeAllowed(false, "dungeon"));
  EXPECT_FALSE(BattleItemEffects::escapeAllowed(true, "dungeon"));
  EXPECT_FALSE(BattleItemEffects::escapeAllowed(false, "colosseo"));
}
