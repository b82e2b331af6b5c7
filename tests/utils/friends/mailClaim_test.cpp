/*
 * Builds mail rows with various attachments and checks the two halves of the claim: the record of
 * items and credit, and the list of card SIDs.
 */
#include "utils/friends/mailClaim.h"

#include <gtest/gtest.h>

#include "support/ValuePrint.h"

namespace {

using platform::Record;
using platform::Value;

// The claim built from a mail's row, for the attachments a mail can hold.
TEST(MailClaimTest, EachItemTypeOnceStonesAsCreditAndOneCardPerSID) {
  struct Case {
    const char* what;
    std::optional<std::vector<std::string>> items, cards;
    double stones;
    Record claimed;
    std::vector<std::string> cardSIDs;
  };
  // Items are counted by type, so potion, potion, elixir claims one potion and one elixir. Cards
  // are not merged: the same SID twice stays twice. With 0 stones the record has no credit entry
  // at all.
  const Case cases[] = {
      {"nothing attached", std::nullopt, std::nullopt, 0, Record{}, {}},
      {"a type listed twice counts once", std::vector<std::string>{"potion", "potion", "elixir"}, std::nullopt, 0,
       Record{{"potion", 1}, {"elixir", 1}}, {}},
      {"5 stones", std::nullopt, std::nullopt, 5, Record{{"credit", 5}}, {}},
      {"everything", std::vector<std::string>{"potion"}, std::vector<std::string>{"card0001-1", "card0001-1"}, 2,
       Record{{"potion", 1}, {"credit", 2}}, {"card0001-1", "card0001-1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh row for each case; items and cards are optional, and nullopt has to work like an
    // empty list.
    qwd::MessageRow mail;
    mail.items = c.items;
    mail.cards = c.cards;
    mail.stones = c.stones;
    EXPECT_EQ(Value(qwd::mailClaim::items(mail)), Value(c.claimed));
    EXPECT_EQ(qwd::mailClaim::cardSIDs(mail), c.cardSIDs) << "each card is its own new owned card";
  }
}

}  // namespace
