/*
 * Builds a fight from its cards and enemies and keeps the turn order. create refuses bad input
 * before it builds anything, living reads the defeated flags, and rotate moves the team and attNum
 * together, so a card's place changes while its num does not.
 */
#include "utils/battle/BattleState.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "utils/battle/BattleElement.h"

namespace qwd {

namespace {

void requireElement(const BattleFighter& f, const char* who) {
  if (!BattleElement::known(f.element)) {
    throw platform::Error(std::string("battle set-up: ") + who + " \"" + f.name + "\" has an unknown element \"" +
                          f.element + "\"");
  }
}

}  // namespace

BattleState BattleState::create(std::vector<BattleFighter> team, std::vector<BattleFighter> enemies,
                                double partyHp, double partyMaxHp, BattleAilment partyPoison,
                                std::vector<double> sp) {
  if (team.empty() || static_cast<int>(team.size()) > kMaxTeam) {
    throw platform::Error("battle set-up: a team of " + std::to_string(team.size()) + " cards (1 to " +
                          std::to_string(kMaxTeam) + " fight)");
  }
  if (enemies.empty()) throw platform::Error("battle set-up: the enemy party is empty");
  // Written as a negation so that NaN is refused too: an ordered comparison with NaN is false.
  if (!(partyMaxHp > 0)) throw platform::Error("battle set-up: the party's maximum HP is not above 0");
  for (const auto& card : team) requireElement(card, "card");
  for (const auto& enemy : enemies) requireElement(enemy, "enemy");

  BattleState state;
  // Copied before the loop below moves the cards out of team; afterwards team.front() would be a
  // moved-from fighter.
  state.leader = team.front();
  for (size_t i = 0; i < team.size(); ++i) {
    // A negative or NaN entry fails the > 0 test and gives an empty bar; 200 gives 170.
    const double width = i < sp.size() && sp[i] > 0 ? std::min(sp[i], 170.0) : 0;
    state.team.push_back({std::move(team[i]), static_cast<int>(i), {}, width});
  }
  for (auto& enemy : enemies) {
    // Read before the move, since the braces initialise in order and fighter comes first.
    const double hp = enemy.hp;
    state.enemies.push_back({std::move(enemy), hp, false, {}});
  }
  state.partyHp = std::min(partyHp, partyMaxHp);
  state.partyMaxHp = partyMaxHp;
  state.partyPoison = partyPoison;
  return state;
}

std::vector<BattleFighter> BattleState::cards() const {
  std::vector<BattleFighter> out;
  out.reserve(team.size());
  for (const auto& m : team) out.push_back(m.card);
  return out;
}

std::vector<int> BattleState::living() const {
  std::vector<int> out;
  for (size_t i = 0; i < enemies.size(); ++i) {
    if (!enemies[i].defeated) out.push_back(static_cast<int>(i));
  }
  return out;
}

void BattleState::rotate() {
  if (team.empty()) return;
  std::rotate(team.begin(), team.begin() + 1, team.end());
  // With 3 cards attNum goes 0, 1, 2, 0.
  attNum = (attNum + 1) % static_cast<int>(team.size());
}

double BattleState::agilityFactor() const {
  return runningMode() == "thief" ? spAllEffect : 1;
}

}  // namespace qwd
