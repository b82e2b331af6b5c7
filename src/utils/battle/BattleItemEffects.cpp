/*
 * Looks up an item method's effect in a fixed table and computes how far a heal moves a bar. The
 * two HP heals turn an amount into pixels by its share of the maximum, then leave the limits to
 * healed.
 */
#include "utils/battle/BattleItemEffects.h"

#include <algorithm>

namespace qwd {

namespace {

using E = BattleItemEffects::Effect;
constexpr E kTable[] = {
    // method, num, hp, spFront, spAll, poison, paralysis, escape
    {"PotionUsed", 93, 400, 0, 0, false, false, false},
    {"PotionHalfUsed", 94, 200, 0, 0, false, false, false},
    {"SpPotionUsed", 95, 0, 170, 0, false, false, false},
    {"SpPotionHalfUsed", 96, 0, 85, 0, false, false, false},
    {"NostrumHalfUsed", 97, 0, 0, 85, false, false, false},
    {"NostrumUsed", 98, 0, 0, 170, false, false, false},
    {"ElixirUsed", 99, 400, 0, 170, false, false, false},
    {"ElixirHalfUsed", 100, 200, 0, 85, false, false, false},
    {"PoisonClear", 107, 0, 0, 0, true, false, false},
    {"ParalysisClear", 108, 0, 0, 0, false, true, false},
    {"Escape", 109, 0, 0, 0, false, false, true},
};

}  // namespace

std::span<const BattleItemEffects::Effect> BattleItemEffects::table() { return kTable; }

// The result points into static storage, so it stays valid and must not be freed.
const BattleItemEffects::Effect* BattleItemEffects::find(std::string_view method) {
  for (const auto& e : kTable)
    if (e.method == method) return &e;
  return nullptr;
}

// full must not be negative, since std::clamp needs its bounds in order.
double BattleItemEffects::healed(double width, double amount, double full) {
  return std::clamp(width + amount, 0.0, full);
}

double BattleItemEffects::magicHealingWidth(double width, double amount, double maxHp) {
  // The negated test also catches a NaN maxHp. With 200, a heal of 50 adds 50 / 200 × 400 = 100
  // px, so a bar at 350 stops at 400.
  if (!(maxHp > 0)) return width;
  return healed(width, amount / maxHp * kHpFull, kHpFull);
}

double BattleItemEffects::enemyHealingWidth(double width, double amount, double hp) {
  if (!(hp > 0)) return width;
  return healed(width, amount / hp * kEnemyFull, kEnemyFull);
}

bool BattleItemEffects::escapeAllowed(bool boss, std::string_view placeLabel) {
  return !boss && placeLabel != "colosseo";
}

}  // namespace qwd
