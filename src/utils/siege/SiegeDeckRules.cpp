/*
 * Computes the siege deck's paging, its totals and its random fill from the arguments alone,
 * keeping no state between calls.
 */
#include "utils/siege/SiegeDeckRules.h"

#include <algorithm>
#include <cmath>

#include "utils/battle/BattleRules.h"

namespace qwd {

int SiegeDeckRules::lastPage(size_t n) {
  if (n <= 1) return 0;
  // Adding kPerPage - 1 makes the integer division round up: 6 candidates give 9 / 5 = 1, and 7
  // give 10 / 5 = 2.
  return static_cast<int>((n - 1 + kPerPage - 1) / kPerPage);
}

SiegeDeckRules::Totals SiegeDeckRules::totals(const std::vector<PartyObject>& placed) {
  Totals t;
  for (const auto& p : placed) {
    // Each party is rounded before it is added, so the total can differ from rounding the sum
    // once.
    t.attack += BattleRules::roundHalfUp(p.totals.attack / 6);
    t.defence += BattleRules::roundHalfUp(p.totals.defence / 6);
    t.hp += p.totals.hp;
  }
  return t;
}

std::vector<PartyObject> SiegeDeckRules::drawOthers(const std::vector<PartyObject>& others,
                                                    const std::vector<PartyObject>& friends,
                                                    const std::string& ownUsername, size_t need,
                                                    BattleRandom& random) {
  std::vector<const PartyObject*> left;
  for (const auto& o : others) {
    const std::string& name = o.user.username;
    const bool taken = name == ownUsername ||
                       std::any_of(friends.begin(), friends.end(), [&](const PartyObject& f) { return f.user.username == name; }) ||
                       std::any_of(left.begin(), left.end(), [&](const PartyObject* l) { return l->user.username == name; });
    if (!taken) left.push_back(&o);
  }
  std::vector<PartyObject> drawn;
  while (drawn.size() < need && !left.empty()) {
    // With 4 left, a random value of 0.6 gives floor(2.4), index 2; the min keeps a value of 1
    // inside the list.
    const auto i = std::min(left.size() - 1, static_cast<size_t>(std::floor(random.next() * static_cast<double>(left.size()))));
    drawn.push_back(*left[i]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return drawn;
}

}  // namespace qwd
