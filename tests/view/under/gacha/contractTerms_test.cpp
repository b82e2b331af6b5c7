/*
 * Checks the contract rules without opening a page: how a balance becomes a number of cards, and
 * which texts, lottery and movie page belong to each kind. Terms are looked up by Kind or by mode
 * string, and the count from repeatCount is then passed to the text methods. The last test covers
 * employmentCount, which turns a finished draw into counter amounts.
 */
#include "view/under/gacha/contractTerms.h"

#include <gtest/gtest.h>

#include "view/under/gacha/employmentCount.h"

namespace {

using qwd::contractTerms;
using Kind = contractTerms::Kind;

TEST(ContractTerms, TheRepeatCountAndTheTextsFollowTheBalance) {
  struct Case {
    Kind kind;
    double balance;
    int n;
    const char* single;
    const char* repeated;
    const char* question;  // for n cards (k = 1 when n is 0 or 1)
  };
  // The count is the balance divided by the price, rounded down and capped at 10. For Normal, 59 /
  // 30 gives 1 and 5000 / 30 would give 166 but stays at 10; for Area, 149 is one short of a card.
  // Special differs in its texts: it shows the single price even at a count of 0, and its repeated
  // text has no space after the colon.
  const Case cases[] = {
      {Kind::Normal, 29, 0, "", "", "水晶片30個を消費して1人と通常契約しますか？"},
      {Kind::Normal, 30, 1, "消費水晶片:30", "", "水晶片30個を消費して1人と通常契約しますか？"},
      {Kind::Normal, 59, 1, "消費水晶片:30", "", "水晶片30個を消費して1人と通常契約しますか？"},
      {Kind::Normal, 60, 2, "消費水晶片:30", "消費水晶片: 30×2=60", "水晶片60個を消費して2人と通常契約しますか？"},
      {Kind::Normal, 5000, 10, "消費水晶片:30", "消費水晶片: 30×10=300", "水晶片300個を消費して10人と通常契約しますか？"},
      {Kind::Special, 4, 0, "消費魔石:5", "", "魔石5個を消費して1人と特殊契約しますか？"},
      {Kind::Special, 9, 1, "消費魔石:5", "", "魔石5個を消費して1人と特殊契約しますか？"},
      {Kind::Special, 10, 2, "消費魔石:5", "消費魔石:5×2=10", "魔石10個を消費して2人と特殊契約しますか？"},
      {Kind::Special, 50, 10, "消費魔石:5", "消費魔石:5×10=50", "魔石50個を消費して10人と特殊契約しますか？"},
      {Kind::Area, 149, 0, "", "", "水晶片150個を消費して1人と地域契約しますか？"},
      {Kind::Area, 1500, 10, "消費水晶片:150", "消費水晶片: 150×10=1500", "水晶片1500個を消費して10人と地域契約しますか？"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(contractTerms::of(c.kind).mode) + " " + std::to_string(c.balance));
    const auto& t = contractTerms::of(c.kind);
    const int n = t.repeatCount(c.balance);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(t.consumptionSingle(n), c.single);
    // The repeated text is empty for 0 and 1, since a repeated draw begins at two cards.
    EXPECT_EQ(t.consumptionRepeated(n), c.repeated);
    // With a count of 0 the question is still checked for one card, because a question about no
    // cards has no meaning.
    EXPECT_EQ(t.question(std::max(n, 1)), c.question);
    EXPECT_EQ(t.covers(c.balance), n >= 1) << "the replay rule: the balance covers one more card";
  }
}

// The argument of panelText selects a text: 0 gives the shortage notice and the positive counts
// used here give the price, without the count appearing in it. Normal and Area share one shortage
// notice because both are paid in shards.
TEST(ContractTerms, PanelTextsAndTheResultPageRowsByMode) {
  EXPECT_EQ(contractTerms::of(Kind::Normal).panelText(1),
            "通常契約一回に消費する水晶片は 30個必要です。連続で契約を行う場合はその回数分水晶片を消費します。"
            "※所持水晶片が足りなくなると契約できません。");
  EXPECT_EQ(contractTerms::of(Kind::Area).panelText(3),
            "地域契約一回に消費する水晶片は 150個必要です。連続で契約を行う場合はその回数分水晶片を消費します。"
            "※所持水晶片が足りなくなると契約できません。");
  EXPECT_EQ(contractTerms::of(Kind::Area).panelText(0), contractTerms::of(Kind::Normal).panelText(0));
  EXPECT_EQ(contractTerms::of(Kind::Normal).panelText(0), "水晶が足りません!!※所持している水晶が足りない場合は契約ができません。");
  EXPECT_EQ(contractTerms::of(Kind::Special).panelText(0), "魔石が足りません!!<br>※魔石が足りない場合は特殊契約ができません。");
  EXPECT_EQ(contractTerms::of(Kind::Special).panelText(2),
            "特殊契約一回につき魔石5つが必要です。<br>連続で契約を行うとその回数分魔石を消費します。※魔石が足りない場合は契約できません。");

  struct Row {
    const char* mode;
    const char* consumption;
    const char* lot;
    qwd::PageAddress movie;
  };
  const Row rows[] = {{"normal", "消費水晶片:30", "gacha-free", qwd::Pages::gacha_movie},
                      {"special", "消費魔石:5", "gacha-premium", qwd::Pages::k_gacha_movie},
                      {"area", "消費水晶片:150", "", qwd::Pages::a_gacha_movie}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.mode);
    const auto* t = contractTerms::byMode(r.mode);
    // byMode returns a pointer that is null for an unknown mode, so it has to be checked before
    // the fields are read.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->resultConsumption(), r.consumption);
    EXPECT_EQ(t->lotSID, r.lot);
    EXPECT_EQ(t->moviePage, r.movie) << t->moviePage.name;
  }
  EXPECT_EQ(contractTerms::byMode("lucky"), nullptr);
}

TEST(EmploymentCount, CountsTheTableByCardsDrawnAndEachCardByItsCopies) {
  qwd::CardObject a, b;
  a.cardSID = "card0001-1";
  b.cardSID = "card0002-1";
  // Three cards were drawn, one of them twice. The lottery's own ID counts all 3, card0001-1
  // counts 2 and card0002-1 counts 1.
  const auto counts = qwd::employmentCount("gacha-free", 3, {a, b, a});
  // Three keys, not four: the two copies of the same card share one entry.
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts.get("gacha-free").asNumber(), 3);
  EXPECT_EQ(counts.get("card0001-1").asNumber(), 2);
  EXPECT_EQ(counts.get("card0002-1").asNumber(), 1);
}

}  // namespace
