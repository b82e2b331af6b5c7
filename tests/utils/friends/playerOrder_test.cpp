/*
 * Sorts four players by each order key and checks both the sequence and the text shown for the
 * first row. The players are chosen so that the keys give different sequences, and two share a
 * rarity to expose the tie-break. A second test maps elements to the names of their marks.
 */
#include "utils/friends/playerOrder.h"

#include <gtest/gtest.h>

namespace {

qwd::PartyObject player(const char* name, double rarity, const char* sid, double level, const char* element,
                        const char* style, int64_t login, bool favourite) {
  qwd::PartyObject p;
  p.user.name_id = name;
  p.user.level = level;
  p.user.last_login = platform::Date{login};
  p.user.favorite = favourite;
  p.leader.orderOfRarity = rarity;
  p.leader.cardSID = sid;
  p.leader.element = element;
  p.leader.style = style;
  // One star per rarity step, so the expected text for rarity 7 is seven stars.
  p.leader.stars = std::string(static_cast<size_t>(rarity), '*');
  return p;
}

std::vector<std::string> names(const std::vector<qwd::PartyObject>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.user.name_id);
  return out;
}

// The seven orders of the lists of players; "init" puts favourites first
// on the friend list only.
TEST(PlayerOrderTest, TheSevenOrdersAndInitOnBothLists) {
  // Ann and cid both have rarity 4. Cid comes first in both rarity orders, since card0001-1 sorts
  // before card0002-1 whichever way the rarity runs.
  const std::vector<qwd::PartyObject> players = {
      player("ann", 4, "card0002-1", 12, "fire", "knight", 3000, false),
      player("bob", 7, "card0009-1", 30, "wind", "wizard", 1000, false),
      player("cid", 4, "card0001-1", 5, "dark", "fighter", 2000, false),
      player("dan", 2, "card0005-1", 20, "water", "thief", 100, true),
  };
  struct Case {
    const char* key;
    bool favouritesFirst;
    std::vector<std::string> order;
    std::string valueOfFirst;
  };
  // With init the latest login leads: 3000, 2000, 1000, 100. Dan has the oldest login but is a
  // favourite, so he jumps to the front only when favouritesFirst is set. An unknown key sorts
  // like init and shows the level.
  const Case cases[] = {
      {"rareheight", true, {"bob", "cid", "ann", "dan"}, "*******"},
      {"rarelow", true, {"dan", "cid", "ann", "bob"}, "**"},
      {"lvheight", true, {"bob", "dan", "ann", "cid"}, "30"},
      {"lvlow", true, {"cid", "ann", "dan", "bob"}, "5"},
      {"element", true, {"bob", "dan", "ann", "cid"}, "wind"},
      {"style", true, {"bob", "dan", "ann", "cid"}, "wizard"},
      {"init", true, {"dan", "ann", "cid", "bob"}, "20"},
      {"init", false, {"ann", "cid", "bob", "dan"}, "12"},
      {"bogus", false, {"ann", "cid", "bob", "dan"}, "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.favouritesFirst ? " (friends)" : " (bar)"));
    auto rows = players;
    qwd::playerOrder::sort(rows, c.key, c.favouritesFirst);
    EXPECT_EQ(names(rows), c.order);
    EXPECT_EQ(qwd::playerOrder::valueText(rows.front(), c.key), c.valueOfFirst);
  }
}

TEST(PlayerOrderTest, ElementMarks) {
  // The wind mark is named mark_window, not mark_wind. An element without a mark of its own falls
  // back to mark_none.
  const std::pair<const char*, const char*> cases[] = {{"wind", "mark_window"}, {"earth", "mark_earth"},
                                                       {"none", "mark_none"}, {"../x", "mark_none"}};
  for (auto [element, mark] : cases) EXPECT_EQ(qwd::playerOrder::elementMark(element), mark) << element;
}

}  // namespace
