/*
 * Orders lists of players and supplies the text and mark that go with a row. `sort` gets a
 * comparison for the key from `orderOf` and runs a stable sort with it, while `valueText` branches
 * on the same keys to pick the column text. A key added to `keys` also needs a branch in
 * `orderOf`, or it falls through to the sign-in order.
 */
#include "utils/friends/playerOrder.h"

#include <algorithm>
#include <functional>

#include "platform/core/Value.h"
#include "utils/countText.h"

namespace qwd {

namespace {

using Less = std::function<bool(const PartyObject&, const PartyObject&)>;

// A player without a sign-in time gets the lowest value, so the descending order puts him last.
int64_t loginOf(const PartyObject& p) { return p.user.last_login ? p.user.last_login->ms : INT64_MIN; }

// Only the rarity turns round with `highest`; equal rarities go by ascending `cardSID` in both
// directions.
bool rarityThenSID(const PartyObject& a, const PartyObject& b, bool highest) {
  if (a.leader.orderOfRarity != b.leader.orderOfRarity)
    return highest ? a.leader.orderOfRarity > b.leader.orderOfRarity : a.leader.orderOfRarity < b.leader.orderOfRarity;
  return a.leader.cardSID < b.leader.cardSID;
}

Less orderOf(const std::string& key, bool favouritesFirst) {
  if (key == "rareheight") return [](const auto& a, const auto& b) { return rarityThenSID(a, b, true); };
  if (key == "rarelow") return [](const auto& a, const auto& b) { return rarityThenSID(a, b, false); };
  if (key == "lvheight") return [](const auto& a, const auto& b) { return a.user.level > b.user.level; };
  if (key == "lvlow") return [](const auto& a, const auto& b) { return a.user.level < b.user.level; };
  if (key == "element") return [](const auto& a, const auto& b) { return a.leader.element > b.leader.element; };
  if (key == "style") return [](const auto& a, const auto& b) { return a.leader.style > b.leader.style; };
  // With `favouritesFirst`, a favourite comes before a non-favourite who signed in later; two
  // players alike in that go by the later sign-in.
  return [favouritesFirst](const PartyObject& a, const PartyObject& b) {
    if (favouritesFirst && a.user.favorite != b.user.favorite) return a.user.favorite;
    return loginOf(a) > loginOf(b);
  };
}

}  // namespace

const std::vector<std::string>& playerOrder::keys() {
  static const std::vector<std::string> k = {"rareheight", "rarelow", "lvheight", "lvlow", "element", "style", "init"};
  return k;
}

void playerOrder::sort(std::vector<PartyObject>& rows, const std::string& key, bool favouritesFirst) {
  std::stable_sort(rows.begin(), rows.end(), orderOf(key, favouritesFirst));
}

std::string playerOrder::valueText(const PartyObject& row, const std::string& key) {
  if (key == "rareheight" || key == "rarelow") return row.leader.stars;
  if (key == "element") return row.leader.element;
  if (key == "style") return row.leader.style;
  return countText(row.user.level, Rounding::None);
}

std::string playerOrder::elementMark(const std::string& element) {
  static const char* known[] = {"earth", "water", "fire", "light", "dark"};
  // "wind" is tested apart because its mark does not follow the rule that turns "fire" into
  // `mark_fire`.
  if (element == "wind") return "mark_window";
  for (const char* k : known)
    if (element == k) return std::string("mark_") + k;
  return "mark_none";
}

}  // namespace qwd
