#pragma once

#include <string>
#include <vector>

#include "models/app/PartyObject.h"

namespace qwd {

// The seven orders of the lists of players (the friend list, the players in
// the bar), in the sort popup's order, with the value each shows in a
// row's value column. Texts compare by character code. "init" puts the
// favourites first on the friend list (`favouritesFirst`) and orders by the
// last sign-in alone in the bar.
class playerOrder {
 public:
  static constexpr const char* DEFAULT = "init";

  static const std::vector<std::string>& keys();
  // Sorts by `key`; an unknown key sorts by "init". Ties keep their order.
  static void sort(std::vector<PartyObject>& rows, const std::string& key, bool favouritesFirst);
  // The value column's text of `row` under `key`: the ★ row for the rarity
  // orders, the element or job for theirs, the level otherwise.
  static std::string valueText(const PartyObject& row, const std::string& key);
  // The library bitmap of an element's mark (`mark_window` for "wind",
  // `mark_none` for anything unknown).
  static std::string elementMark(const std::string& element);
};

}  // namespace qwd
