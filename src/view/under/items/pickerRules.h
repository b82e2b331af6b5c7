#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/setup/Pages.h"

namespace qwd {

// What the card picker does in each of its modes (the picker type): its
// title, whether it picks one card or several and up to how many, where it
// goes after the choice and on back, its legend and the state of a tile.
class pickerRules {
 public:
  // Why a tile cannot be chosen; the order is the order of precedence.
  enum class State { Normal, Supporter, CostOver, UsedFavorite, NotYet, Max, Used };

  struct Mode {
    std::string_view type;
    std::string_view title;
    // 0: one card, handed on at once; else the most that can be chosen.
    size_t limit;
    PageAddress nextPage;
    Transition nextTransition;
    PageAddress backPage;
    // "in" or "out" for the legend icons of supporter, cost_over, used and
    // used_favorite.
    std::array<bool, 4> legend;
    // The sort context (the key-value entry "_sortConfig-" + this).
    std::string_view sortContext;
  };
  static constexpr std::array<Mode, 5> kModes = {{
      {"party", "参加兵士", 0, Pages::select_item, Transition::left, Pages::party_list, {true, true, true, false}, "party"},
      {"power", "強化", 0, Pages::select_item, Transition::left, Pages::my_items, {true, false, true, false}, "power"},
      {"evo", "階級昇格", 0, Pages::select_item, Transition::left, Pages::my_items, {true, false, false, false}, "evo"},
      {"power_list_select", "兵士選択", 5, Pages::powerup, Transition::right, Pages::powerup, {true, false, true, true},
       "power_list_select"},
      {"sell", "契約解除", 10, Pages::sell, Transition::left, Pages::my_items, {true, false, true, true}, "sell"},
  }};
  static constexpr const char* LIMIT_REACHED = "選択できる限界数に達しました";
  static constexpr const char* NOTHING_CHOSEN = "アイテムが選択されていません";

  // The mode of a picker type; none for another text.
  static const Mode* mode(std::string_view type);

  // What the state of one card depends on, read by the page.
  struct Facts {
    bool supporter = false;
    // For "party": the card fits the team's cost in that slot.
    bool costFits = true;
    bool favorite = false;
    // For "evo": the card has a next rank and stands at its rank's top level.
    bool evolvable = true;
    // For "power": level, skill level and siege-skill level all at the top.
    bool allMax = false;
    // The teams holding the card.
    std::vector<double> belongsTo;
    // For "power_list_select": the card is the one being strengthened.
    bool isTarget = false;
    std::string rarity;
  };
  // The state of the card's tile in the picker of `type`; `partyNum` and
  // `partyBoxNum` matter for "party" only.
  static State state(std::string_view type, const Facts& card, double partyNum, double partyBoxNum);
  // The tile's frame label for the state.
  static std::string_view frame(State s);
  // Why the card cannot be chosen, as a player reads it; empty for Normal.
  static std::string_view reason(State s);
};

}  // namespace qwd
