#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "utils/sortMemory.h"

namespace qwd {

// The seven orders of the card lists (the card list page and the card
// picker), in the order the sort window shows them. Each order compares a
// fixed list of fields and falls through to the next on a tie; texts compare
// by character codes, the flags as the texts "true" and "false".
class cardSort {
 public:
  struct Key {
    std::string_view key;
    std::string_view label;
  };
  static constexpr std::array<Key, 7> kKeys = {{{"rareheight", "レア度高い順"},
                                                {"rarelow", "レア度低い順"},
                                                {"lvheight", "レベルの高い順"},
                                                {"lvlow", "レベルの低い順"},
                                                {"element", "属性順"},
                                                {"style", "職業順"},
                                                {"init", "お気に入り順"}}};
  static constexpr std::string_view kDefault = "init";

  // The stored key when it is one of the seven, else "init".
  static std::string keyOr(const std::optional<std::string>& stored);
  // Whether `a` goes before `b` under `key` (an unknown key sorts as "init").
  static bool before(std::string_view key, const CardOwnedObject& a, const CardOwnedObject& b);
  // Sorts the list in place under `key`.
  static void sort(std::vector<CardOwnedObject>& cards, std::string_view key);
  // The value a row shows for the order: the element, the level, the stars
  // or the job.
  static std::string shownValue(std::string_view key, const CardOwnedObject& card);
  // The memory of the order of a list context ("item_list" or a picker
  // type): an unknown stored key gives "init".
  static sortMemory memoryOf(const std::string& context);
};

}  // namespace qwd
