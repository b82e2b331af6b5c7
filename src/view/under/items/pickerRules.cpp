/*
 * Maps a picker type to its mode and a card's facts to one tile state. state() weighs the facts,
 * then frame() gives the tile's label for the result and reason() the text for the player. Nothing
 * is stored here, so equal input gives equal output.
 */
#include "view/under/items/pickerRules.h"

#include <algorithm>

namespace qwd {

const pickerRules::Mode* pickerRules::mode(std::string_view type) {
  for (const auto& m : kModes)
    if (m.type == type) return &m;
  return nullptr;
}

pickerRules::State pickerRules::state(std::string_view type, const Facts& card, double partyNum, double partyBoxNum) {
  const bool party = type == "party", power = type == "power", fodder = type == "power_list_select",
             sell = type == "sell", evo = type == "evo";
  const bool inAnyTeam = !card.belongsTo.empty();
  const bool inThisTeam = std::find(card.belongsTo.begin(), card.belongsTo.end(), partyNum) != card.belongsTo.end();
  // In a party a supporter is barred from slot 0 only: for slot 1 it goes on to the checks below,
  // while in the other modes it stops here.
  if (card.supporter && (!party || partyBoxNum == 0)) return State::Supporter;
  if (party && !card.costFits) return State::CostOver;
  if ((fodder || sell) && card.favorite) return State::UsedFavorite;
  if (evo && !card.evolvable) return State::NotYet;
  if (power && card.allMax) return State::Max;
  if (party && inThisTeam) return State::Used;
  // Fodder and cards for sale are blocked by membership of any team, a party choice only by the
  // team being filled. A favorite that is also in a team has already returned UsedFavorite.
  if ((fodder || sell) && inAnyTeam) return State::Used;
  if (fodder && card.isTarget) return State::Used;
  if ((party || power) && card.rarity == "SH") return State::Used;
  return State::Normal;
}

std::string_view pickerRules::frame(State s) {
  switch (s) {
    case State::Normal: return "normal";
    case State::Supporter: return "supporter";
    case State::CostOver: return "cost_over";
    case State::UsedFavorite: return "used_favorite";
    case State::NotYet: return "not_yet";
    case State::Max: return "max";
    case State::Used: return "used";
  }
  return "normal";
}

std::string_view pickerRules::reason(State s) {
  switch (s) {
    case State::Normal: return "";
    case State::Supporter: return "補助";
    case State::CostOver: return "コスト超過";
    case State::UsedFavorite: return "お気に入り";
    case State::NotYet: return "昇格不可";
    case State::Max: return "最大";
    case State::Used: return "使用中";
  }
  return "";
}

}  // namespace qwd
