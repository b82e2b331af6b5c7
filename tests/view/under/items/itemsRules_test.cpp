/*
 * Checks three groups of rules by direct calls, with no page opened and no player signed in: who
 * may enter a team slot, how owned cards are sorted, and which state, titles and limits a card
 * picker has. Apart from the check of stored sort keys, each test walks a table of cases and
 * streams the row's name or key into the assertion, so a failure tells which row broke. The cards
 * and facts are built in place and differ only where a rule needs it.
 */
#include <gtest/gtest.h>

#include "view/under/items/cardSort.h"
#include "view/under/items/pickerRules.h"
#include "view/under/items/teamRules.h"

namespace {

using qwd::CardOwnedObject;
using qwd::cardSort;
using qwd::pickerRules;
using qwd::teamRules;
using State = pickerRules::State;

TEST(TeamRules, EachRuleBrokenOnceGivesItsText) {
  // A team of three with costs 3, 4 and 5 and a capacity of 15.
  const std::vector<teamRules::Member> team = {{"a", 3}, {"b", 4}, {"c", 5}};
  // The team costs 12, so an appended card of 3 just fits (12 + 3 = 15) and one of 4 does not
  // (16). A swap first takes off the replaced cost: 8 in slot 2 gives 12 - 5 + 8 = 15 and passes,
  // in slot 1 it gives 12 - 4 + 8 = 16 and fails. The other refused rows stay within the capacity,
  // so cost cannot be what refuses them.
  struct Case {
    const char* what;
    teamRules::Candidate card;
    double slot;
    const char* refusal;  // null: the card may take the slot
  };
  const Case cases[] = {
      {"a slot past six", {"x", 1, false, "N"}, 6, teamRules::NO_SUCH_SLOT},
      {"a negative slot", {"x", 1, false, "N"}, -1, teamRules::NO_SUCH_SLOT},
      {"a support card as leader", {"x", 1, true, "N"}, 0, teamRules::SUPPORTER_AS_LEADER},
      {"over the capacity when appended", {"x", 4, false, "N"}, 3, teamRules::COST_OVER},
      {"a card already in the team", {"b", 4, false, "N"}, 1, teamRules::ALREADY_IN_TEAM},
      {"an SH card", {"x", 1, false, "SH"}, 3, teamRules::SH_CARD},
      {"a support card behind the leader", {"x", 3, true, "N"}, 4, nullptr},
      {"exactly at the capacity", {"x", 3, false, "N"}, 3, nullptr},
      {"a swap takes the replaced member's cost off", {"x", 8, false, "R"}, 2, nullptr},
      {"a swap over the capacity", {"x", 8, false, "R"}, 1, teamRules::COST_OVER},
  };
  for (const auto& c : cases) {
    const auto why = teamRules::refusal(team, c.card, c.slot, 15);
    // A null text marks an accepted row and must not reach the comparison of texts. The ASSERT
    // keeps an empty result from being dereferenced.
    if (c.refusal) {
      ASSERT_TRUE(why) << c.what;
      EXPECT_EQ(*why, c.refusal) << c.what;
    } else {
      EXPECT_FALSE(why) << c.what << ": " << why.value_or("");
    }
  }
  // Two members fill slots 0 and 1, so a card dropped on slot 4 lands on 2 and leaves no gap.
  EXPECT_EQ(teamRules::landingSlot(2, 4), 2u) << "a slot past the members appends";
  EXPECT_EQ(teamRules::landingSlot(3, 1), 1u) << "any other slot replaces";
}

CardOwnedObject card(const char* id, double rarityOrder, double level, const char* element, const char* style,
                     bool isNew = false, bool fav = false) {
  CardOwnedObject c;
  c.cardOwnedID = id;
  c.orderOfRarity = rarityOrder;
  c.level = level;
  c.element = element;
  c.style = style;
  c.new_flg = isNew;
  c.favorite = fav;
  return c;
}

// Takes the cards by value, so each key starts from the same unsorted table. Joining the
// one-letter ids makes the result readable: "ebcda" has e first and a last.
std::string order(std::vector<CardOwnedObject> cards, std::string_view key) {
  cardSort::sort(cards, key);
  std::string out;
  for (const auto& c : cards) out += c.cardOwnedID;
  return out;
}

// The cards go in as c, a, e, b, d, which no row expects, so a sort that did nothing would fail
// them all. Ties go by ascending id in both directions: "rarelow" gives e (2), then b, c, d (all
// 4), then a (7).
TEST(CardSort, EveryOrderComparesItsFieldsThenTheId) {
  // id, rarity order, level, element, job, new, favourite
  const std::vector<CardOwnedObject> cards = {
      card("c", 4, 10, "fire", "knight"),       card("a", 7, 10, "water", "wizard", true),
      card("e", 2, 30, "dark", "fighter", false, true), card("b", 4, 5, "wind", "thief", true, true),
      card("d", 4, 10, "fire", "knight"),
  };
  struct Case {
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"rareheight", "abcde"},  // SSR first; three of R by id
      {"rarelow", "ebcda"},
      {"lvheight", "eacdb"},
      {"lvlow", "bacde"},
      {"element", "bacde"},   // wind, water, fire (c, d by id), dark
      {"style", "abcde"},     // wizard, thief, knight (c, d), fighter
      {"init", "ecdba"},      // viewed before new; favourites first; level high; id
      {"unknown", "ecdba"},   // sorts as "init"
  };
  for (const auto& c : cases) EXPECT_EQ(order(cards, c.key), c.expected) << c.key;
}

TEST(CardSort, AStoredKeyThatNamesNoOrderFallsBackToInit) {
  EXPECT_EQ(cardSort::keyOr(std::nullopt), "init");
  EXPECT_EQ(cardSort::keyOr(std::string("lvlow")), "lvlow");
  EXPECT_EQ(cardSort::keyOr(std::string("bogus")), "init");
  // The positions follow the order of the table in the test above: "rareheight" is 0, "element" is
  // 4 and "init" is 6.
  EXPECT_EQ(cardSort::memoryOf("list").indexOf("rareheight"), 0);
  EXPECT_EQ(cardSort::memoryOf("list").indexOf("init"), 6);
  EXPECT_EQ(cardSort::kKeys[4].label, "属性順");
}

TEST(PickerRules, TheStateOfATileInEveryMode) {
  pickerRules::Facts plain;
  pickerRules::Facts supporter = plain;
  supporter.supporter = true;
  pickerRules::Facts costly = plain;
  costly.costFits = false;
  pickerRules::Facts inTeam0 = plain;
  inTeam0.belongsTo = {0};
  // Breaks two rules at once to pin their order: in "party" the cost is reported before the
  // membership.
  pickerRules::Facts inTeam0AndCostly = inTeam0;
  inTeam0AndCostly.costFits = false;
  pickerRules::Facts favourite = plain;
  favourite.favorite = true;
  pickerRules::Facts notEvolvable = plain;
  notEvolvable.evolvable = false;
  pickerRules::Facts allMax = plain;
  allMax.allMax = true;
  pickerRules::Facts target = plain;
  target.isTarget = true;
  pickerRules::Facts sh = plain;
  sh.rarity = "SH";
  struct Case {
    const char* type;
    // A reference to one of the locals above, which must therefore outlive the table.
    const pickerRules::Facts& card;
    double slot;
    State expected;
  };
  // The same fact counts differently by mode: membership of team 0 blocks "party",
  // "power_list_select" and "sell" but not "power" or "evo", and a fully raised card is stopped in
  // "power" yet can be sold.
  const Case cases[] = {
      {"party", supporter, 0, State::Supporter},   {"party", supporter, 3, State::Normal},
      {"party", costly, 3, State::CostOver},        {"party", inTeam0AndCostly, 3, State::CostOver},
      {"party", inTeam0, 3, State::Used},           {"party", favourite, 3, State::Normal},
      {"party", sh, 3, State::Used},                {"power", allMax, 0, State::Max},
      {"power", inTeam0, 0, State::Normal},         {"power", supporter, 0, State::Supporter},
      {"evo", notEvolvable, 0, State::NotYet},      {"evo", inTeam0, 0, State::Normal},
      {"power_list_select", target, 0, State::Used}, {"power_list_select", inTeam0, 0, State::Used},
      {"power_list_select", favourite, 0, State::UsedFavorite}, {"sell", favourite, 0, State::UsedFavorite},
      {"sell", inTeam0, 0, State::Used},            {"sell", plain, 0, State::Normal},
      {"sell", allMax, 0, State::Normal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pickerRules::state(c.type, c.card, 1 - 1, c.slot), c.expected) << c.type << " slot " << c.slot;
  // The third argument is the index of the team being edited. The card belongs to team 0, so
  // editing team 1 leaves it free.
  EXPECT_EQ(pickerRules::state("party", inTeam0, 1, 3), State::Normal) << "a member of another team may join";
}

TEST(PickerRules, TheModesTitlesLimitsAndWays) {
  struct Case {
    const char* type;
    const char* title;
    size_t limit;
    qwd::PageAddress next;
    qwd::Transition way;
    qwd::PageAddress back;
  };
  namespace Pages = qwd::Pages;
  using qwd::Transition;
  const Case cases[] = {{"party", "参加兵士", 0, Pages::select_item, Transition::left, Pages::party_list},
                        {"power", "強化", 0, Pages::select_item, Transition::left, Pages::my_items},
                        {"evo", "階級昇格", 0, Pages::select_item, Transition::left, Pages::my_items},
                        {"power_list_select", "兵士選択", 5, Pages::powerup, Transition::right, Pages::powerup},
                        {"sell", "契約解除", 10, Pages::sell, Transition::left, Pages::my_items}};
  for (const auto& c : cases) {
    // An unknown type gives a null mode, as "member" does below, so the pointer is tested before
    // its fields are read.
    const auto* m = pickerRules::mode(c.type);
    ASSERT_TRUE(m) << c.type;
    EXPECT_EQ(m->title, c.title);
    EXPECT_EQ(m->limit, c.limit);
    EXPECT_EQ(m->nextPage.name, c.next.name);
    EXPECT_TRUE(m->nextTransition == c.way);
    EXPECT_EQ(m->backPage.name, c.back.name);
  }
  EXPECT_FALSE(pickerRules::mode("member"));
  EXPECT_EQ(pickerRules::frame(State::UsedFavorite), "used_favorite");
}

}  // namespace
