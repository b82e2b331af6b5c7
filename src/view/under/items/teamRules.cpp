/*
 * Decides whether a card may take a team slot, answering with a reason text or with no value.
 * refusalInMyTeam turns the player's team into Member rows for refusal, which checks slot, leader,
 * cost, membership and rarity in that order and stops at the first failure.
 */
#include "view/under/items/teamRules.h"

#include <algorithm>
#include <cmath>

#include "models/dynamics/Me.h"
#include "models/statics/Card.h"

namespace qwd {

double teamRules::costWith(const std::vector<Member>& team, const Candidate& card, double slot) {
  double total = 0;
  for (const auto& m : team) total += m.cost;
  // With member costs 5, 7, 4 and a card of 6, slot 1 gives 16 - 7 + 6 = 15, while slot 3 replaces
  // nobody and gives 22.
  if (slot >= 0 && slot < static_cast<double>(team.size())) total -= team[static_cast<size_t>(slot)].cost;
  return total + card.cost;
}

size_t teamRules::landingSlot(size_t members, double slot) {
  const auto s = static_cast<size_t>(slot);
  return s >= members ? members : s;
}

std::optional<std::string_view> teamRules::refusal(const std::vector<Member>& team, const Candidate& card, double slot,
                                                   double capacityOfCost) {
  // The negated range test also turns NaN away, and the floor test refuses a slot such as 2.5.
  if (!(slot >= 0 && slot < static_cast<double>(kMaxMembers)) || slot != std::floor(slot)) return NO_SUCH_SLOT;
  if (card.supporter && slot == 0) return SUPPORTER_AS_LEADER;
  if (costWith(team, card, slot) > capacityOfCost) return COST_OVER;
  if (std::any_of(team.begin(), team.end(), [&](const Member& m) { return m.cardOwnedID == card.cardOwnedID; }))
    return ALREADY_IN_TEAM;
  if (card.rarity == "SH") return SH_CARD;
  return std::nullopt;
}

teamRules::Candidate teamRules::candidateOf(const CardOwnedObject& card) {
  return {card.cardOwnedID, card.cost, card.support_chara, card.title};
}

std::optional<std::string_view> teamRules::refusalInMyTeam(const CardOwnedObject& card, double teamNum, double slot) {
  if (!Me::my) return std::nullopt;
  const auto& teams = Me::my->teamsOwned().teams;
  if (!(teamNum >= 0 && teamNum < static_cast<double>(teams.size()))) return std::nullopt;
  std::vector<Member> team;
  for (const auto& id : teams[static_cast<size_t>(teamNum)]) {
    // An id without an owned card counts as cost 0 but keeps its row, so later members stay at
    // their slots.
    auto owned = Me::my->cardsOwned().findOneByID(id);
    team.push_back({id, owned ? owned->base()->cost : 0});
  }
  return refusal(team, candidateOf(card), slot, Me::my->capacityOfCost());
}

}  // namespace qwd
