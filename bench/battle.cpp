// Time per step of the battle rules on a seeded source: tap windows resolved
// against a living enemy (dodge roll, critical draw, four taps, the damage
// rule) with the damage applied, and enemy actions (the action drawn, the
// dodge, paralysis and damage rolls, the SP gain).
//
// Usage: bench_battle [steps=1000000]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "utils/battle/BattleSteps.h"
#include "utils/battle/SeededBattleRandom.h"

namespace {

qwd::BattleFighter fighter(const char* style, const char* element, double attack, double defence, double agility,
                           double hp) {
  qwd::BattleFighter f;
  f.name = style;
  f.style = style;
  f.element = element;
  f.attack = attack;
  f.defence = defence;
  f.agility = agility;
  f.hp = hp;
  f.stars = 3;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const long steps = argc > 1 ? std::atol(argv[1]) : 1000000;
  const auto start = qwd::BattleState::create(
      {fighter("thief", "fire", 120, 20, 90, 300), fighter("hunter", "wind", 100, 20, 60, 300),
       fighter("priest", "light", 40, 30, 10, 300)},
      {fighter("normal", "wind", 50, 30, 20, 1e12), fighter("fly", "earth", 50, 30, 70, 1e12)}, 900, 900);
  qwd::SeededBattleRandom random(42);
  qwd::BattleState state = start;
  double total = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (long i = 0; i < steps; ++i) {
    const auto out = qwd::BattleSteps::resolveTapWindow(state, static_cast<int>(i & 1), 4, 3, random);
    qwd::BattleSteps::damageEnemy(state, static_cast<int>(i & 1), out.damage);
    total += out.damage;
    state.rotate();
  }
  const auto t1 = std::chrono::steady_clock::now();
  const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
  std::printf("battle: %ld tap windows, %.1f ns a step (total damage %.0f)\n", steps, ns / steps, total);

  state = start;
  double taken = 0;
  const auto t2 = std::chrono::steady_clock::now();
  for (long i = 0; i < steps; ++i) {
    const auto drawn = qwd::BattleSteps::chooseEnemyAction(state, 20, 20, random);
    const auto guard = (i & 3) == 0 ? qwd::BattleRules::Guard::Knight : qwd::BattleRules::Guard::None;
    const auto out = qwd::BattleSteps::resolveEnemyAction(state, static_cast<int>(i & 1), drawn, guard, 3, 5, random);
    qwd::BattleSteps::gainSp(state, out.damage);
    for (auto& member : state.team) member.paralysis = {};
    taken += out.damage;
    state.rotate();
  }
  const auto t3 = std::chrono::steady_clock::now();
  const double ens = std::chrono::duration<double, std::nano>(t3 - t2).count();
  std::printf("battle: %ld enemy actions, %.1f ns a step (total damage %.0f)\n", steps, ens / steps, taken);
  return 0;
}
