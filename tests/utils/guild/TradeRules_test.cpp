// The guild's decisions before a trade: limits, sets offered, which dialog,
// the required rows' short numbers and the page marks.
#include "utils/guild/TradeRules.h"

#include <gtest/gtest.h>

namespace {

using qwd::TradeRules;
using Ask = TradeRules::Ask;

struct DecisionRow {
  const char* name;
  // The limit on sets; 0 means there is none, and then the traded counter is ignored.
  double availableCount;
  double traded;
  // How many sets the owned goods cover; it may be a fraction, and 0.9 still counts as no set.
  double tradable;
  Ask ask;
  double offered;
};

// The limit is checked first, then the shortage. The offer is the smaller of what the limit leaves
// and what is tradable: limit 10 with 6 traded leaves 4, so 4 of 7 are offered. From 5 sets on the
// dialog has three buttons, below that yes and no.
const DecisionRow kDecisions[] = {
    {"a limit used up shows the limit message", 3, 3, 10, Ask::Limit, 0},
    {"a limit lowered below the sets traded still stops the trade", 3, 5, 10, Ask::Limit, 0},
    {"the limit wins over a shortage", 3, 3, 0, Ask::Limit, 0},
    {"two sets left of ten tradable offer one set only", 3, 1, 10, Ask::OneSet, 2},
    {"no set tradable shows the shortage", 0, 0, 0, Ask::Short, 0},
    {"a fraction of a set is no set", 0, 0, 0.9, Ask::Short, 0},
    {"four sets without a limit: yes and no", 0, 0, 4, Ask::OneSet, 4},
    {"seven sets without a limit: the three buttons", 0, 0, 7, Ask::ThreeButtons, 7},
    {"exactly five sets: the three buttons", 0, 0, 5, Ask::ThreeButtons, 5},
    {"a limit leaving five of seven: the three buttons", 10, 5, 7, Ask::ThreeButtons, 5},
    {"a limit leaving four of seven: yes and no", 10, 6, 7, Ask::OneSet, 4},
    {"a counter beyond a missing limit changes nothing", 0, 12, 6, Ask::ThreeButtons, 6},
};

class TradeDecision : public ::testing::TestWithParam<DecisionRow> {};

TEST_P(TradeDecision, OpensTheDialogOfTheRow) {
  const auto& row = GetParam();
  const auto d = TradeRules::decide(row.availableCount, row.traded, row.tradable);
  EXPECT_EQ(d.ask, row.ask);
  EXPECT_EQ(d.setsOffered, row.offered);
}

INSTANTIATE_TEST_SUITE_P(Rows, TradeDecision, ::testing::ValuesIn(kDecisions),
                         [](const auto& info) {
                           std::string n;
                           // The row names hold spaces and punctuation, which GoogleTest does not
                           // allow in test names, so each such character becomes an underscore.
                           // Names that differ only in those characters would clash.
                           for (const char* c = info.param.name; *c; ++c) n += std::isalnum(*c) ? *c : '_';
                           return n;
                         });

struct LineRow {
  double required;
  double owned;
  bool tradable;
  const char* html;
};

const LineRow kLines[] = {
    {1500, 1234567, true, "<font color='#0099FF'><b>1.5K/1.23M</b></font>"},
    {3, 2, false, "<font color='#ff0000'><b>3/2</b></font>"},
    {1000, 1000, true, "<font color='#0099FF'><b>1000/1000</b></font>"},
    // Required rounds, owned is cut: 1,235 needed, 1,239 owned.
    {1235, 1239, true, "<font color='#0099FF'><b>1.24K/1.23K</b></font>"},
};

TEST(TradeRequiredLine, ShortensLargeCountsAndColoursByTradability) {
  // The colour follows the flag passed in: blue when tradable, red when not.
  for (const auto& row : kLines)
    EXPECT_EQ(TradeRules::requiredLine(row.required, row.owned, row.tradable), row.html) << row.html;
}

TEST(TradeItemText, NamesTheTradeOrItsFirstKindWithTheQuantityAboveOne) {
  // An empty trade name falls back to the first kind. A quantity of 1 is left out, in the result
  // text too.
  EXPECT_EQ(TradeRules::itemText("", "薬草", 1), "薬草");
  EXPECT_EQ(TradeRules::itemText("", "薬草", 3), "薬草 × 3");
  EXPECT_EQ(TradeRules::itemText("福袋", "薬草", 1), "福袋");
  EXPECT_EQ(TradeRules::resultText("薬草", 1), "<br>薬草を獲得しました！");
  EXPECT_EQ(TradeRules::resultText("薬草", 5), "<br>薬草を5個獲得しました！");
}

TEST(TradePageMarks, CountsFiftiesRoundedToTheNearest) {
  // 24 of 50 is 0.48 and gives no mark, 25 is exactly half and rounds up to 1, and 75 is 1.5 and
  // gives 2. A small count can therefore have no mark at all.
  EXPECT_EQ(TradeRules::pageMarks(0), 0u);
  EXPECT_EQ(TradeRules::pageMarks(24), 0u);
  EXPECT_EQ(TradeRules::pageMarks(25), 1u);
  EXPECT_EQ(TradeRules::pageMarks(30), 1u);
  EXPECT_EQ(TradeRules::pageMarks(75), 2u);
}

}  // namespace
