/*
 * Orders card lists from a table that gives each sort key a list of fields. `before` looks the key
 * up and compares field by field until one decides, and `sort` uses it as its comparator. `keyOr`
 * and `memoryOf` take the known keys from `kKeys`, so a new order needs an entry both there and in
 * the table.
 */
#include "view/under/items/cardSort.h"

#include <algorithm>
#include <functional>

#include "platform/core/Value.h"
#include "utils/countText.h"

namespace qwd {

namespace {

// One field of a comparison: its value as a number or a text, and whether
// the higher value goes first.
struct Criterion {
  // Each criterion sets one of the two functions and leaves the other null. `compare` tests
  // `number` and otherwise calls `text`, which would throw if both were null.
  std::function<double(const CardOwnedObject&)> number;
  std::function<std::string(const CardOwnedObject&)> text;
  bool descending = false;
};

// "false" sorts before "true", so in "init" the ascending `new_flg` puts unset flags first and the
// descending `favorite` puts favourites first.
std::string flagText(bool b) { return b ? "true" : "false"; }

// The last field of every order, settling ties by ID. It compares as text, so "10" goes before
// "9".
const Criterion kId{nullptr, [](const CardOwnedObject& c) { return c.cardOwnedID; }, false};

struct Order {
  std::string_view key;
  std::vector<Criterion> fields;
};

const std::vector<Order>& orders() {
  // Built on the first call. "init" must stay the last entry, because `orderOf` falls back to
  // `table.back()` for an unknown key.
  static const std::vector<Order> table = {
      {"rareheight", {{[](const CardOwnedObject& c) { return c.orderOfRarity; }, nullptr, true}, kId}},
      {"rarelow", {{[](const CardOwnedObject& c) { return c.orderOfRarity; }, nullptr, false}, kId}},
      {"lvheight", {{[](const CardOwnedObject& c) { return c.level; }, nullptr, true}, kId}},
      {"lvlow", {{[](const CardOwnedObject& c) { return c.level; }, nullptr, false}, kId}},
      {"element", {{nullptr, [](const CardOwnedObject& c) { return c.element; }, true}, kId}},
      {"style", {{nullptr, [](const CardOwnedObject& c) { return c.style; }, true}, kId}},
      {"init",
       {{nullptr, [](const CardOwnedObject& c) { return flagText(c.new_flg); }, false},
        {nullptr, [](const CardOwnedObject& c) { return flagText(c.favorite); }, true},
        {[](const CardOwnedObject& c) { return c.level; }, nullptr, true},
        kId}},
  };
  return table;
}

const Order& orderOf(std::string_view key) {
  const auto& table = orders();
  auto it = std::find_if(table.begin(), table.end(), [&](const Order& o) { return o.key == key; });
  return it != table.end() ? *it : table.back();
}

// -1, 0 or 1 as `a` goes before, ties with or goes after `b` on one field.
int compare(const Criterion& f, const CardOwnedObject& a, const CardOwnedObject& b) {
  int c = 0;
  if (f.number) {
    const double x = f.number(a), y = f.number(b);
    c = x < y ? -1 : (y < x ? 1 : 0);
  } else {
    c = f.text(a).compare(f.text(b));
    // Reduced to -1, 0 or 1, so that the sign change for a descending field is a plain negation
    // and a tie stays 0.
    c = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return f.descending ? -c : c;
}

}  // namespace

std::string cardSort::keyOr(const std::optional<std::string>& stored) {
  if (stored)
    for (const auto& k : kKeys)
      if (k.key == *stored) return *stored;
  return std::string(kDefault);
}

bool cardSort::before(std::string_view key, const CardOwnedObject& a, const CardOwnedObject& b) {
  for (const auto& f : orderOf(key).fields) {
    const int c = compare(f, a, b);
    if (c != 0) return c < 0;
  }
  // Cards equal in every field are not before each other, as the strict ordering of
  // `std::stable_sort` requires; they keep their incoming order.
  return false;
}

void cardSort::sort(std::vector<CardOwnedObject>& cards, std::string_view key) {
  std::stable_sort(cards.begin(), cards.end(),
                   [key](const CardOwnedObject& a, const CardOwnedObject& b) { return before(key, a, b); });
}

std::string cardSort::shownValue(std::string_view key, const CardOwnedObject& card) {
  if (key == "element") return card.element;
  if (key == "rareheight" || key == "rarelow") return card.stars;
  if (key == "style") return card.style;
  // Covers both level orders, "init" and any unknown key.
  return countText(card.level, Rounding::None);
}

sortMemory cardSort::memoryOf(const std::string& context) {
  std::vector<std::string> keys;
  for (const auto& k : kKeys) keys.emplace_back(k.key);
  return sortMemory(context, std::move(keys), std::string(kDefault));
}

}  // namespace qwd
