#include "models/statics/Lot.h"

#include <gtest/gtest.h>

#include <map>

#include "models/statics/Card.h"
#include "support/CatalogueRows.h"

namespace {

using qwd::Card;
using qwd::Lot;
using testsupport::loadCsv;

const char* kLotHeader =
    "staticID,name,ratioOfESA1,ratioOfESA2,ratioOfN,ratioOfHN,ratioOfR,ratioOfHR,ratioOfSR,ratioOfSSR,ratioOfSH,"
    "cardSIDsOfESA1,cardSIDsOfESA2,cardSIDsOfN,cardSIDsOfHN,cardSIDsOfR,cardSIDsOfHR,cardSIDsOfSR,cardSIDsOfSSR,"
    "cardSIDsOfSH\n";

class LotTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // Card rows need only their key and icon label here.
    loadCsv<Card>("staticID,frameLabelOfIcon\nn-1,card\nn-2,card\nhn-1,card-st\nr-1,card-great\nssr-1,card-master\n");
    loadCsv<Lot>(std::string(kLotHeader) +
                 "mixed,,0,0,60,30,10,0,0,0,0,,,\"[n-1, n-2]\",hn-1,r-1,,,,\n"
                 "cut,,0,0,99.5,0,0,0,0,0.5,0,,,n-1,,,,,ssr-1,\n"
                 "equal,,1,1,1,1,1,1,1,1,1,,,n-1,,,,,,\n"
                 "holes,,0,0,50,50,0,0,0,0,0,,,ghost-1,,,,,,\n"
                 "none,,0,0,0.5,0,0,0,0,0,0,,,n-1,,,,,,\n");
    testsupport::buildAll<Lot>();
    Lot::seedChooser(20261227);
  }

  // Shares of the drawn cards' keys ("" for none) over `n` draws.
  std::map<std::string, double> shares(const std::string& lot, int n) {
    std::map<std::string, double> count;
    for (const auto& c : Lot::findOneBySID(lot)->pick(n)) count[c ? c->staticID.str() : ""] += 1.0 / n;
    return count;
  }
};

TEST_F(LotTest, DrawsFollowTheWeights) {
  // 20000 draws: a share's standard deviation is at most 0.36 points, so a
  // tolerance of 2 points is over five deviations.
  auto s = shares("mixed", 20000);
  EXPECT_NEAR(s["n-1"] + s["n-2"], 0.60, 0.02);
  EXPECT_NEAR(s["hn-1"], 0.30, 0.02);
  EXPECT_NEAR(s["r-1"], 0.10, 0.02);
  // Cards of one group come up with equal chances.
  EXPECT_NEAR(s["n-1"], 0.30, 0.02);
  EXPECT_NEAR(s["n-2"], 0.30, 0.02);
  EXPECT_EQ(s.count(""), 0u);
}

TEST_F(LotTest, FractionsOfAWeightGiveNoSlot) {
  auto s = shares("cut", 2000);
  EXPECT_NEAR(s["n-1"], 1.0, 1e-9);
  EXPECT_EQ(s.count("ssr-1"), 0u);
  // No slot at all: every draw yields nothing.
  for (const auto& c : Lot::findOneBySID("none")->pick(3)) EXPECT_FALSE(c);
}

TEST_F(LotTest, UnknownCardsAndEmptyGroupsYieldNull) {
  auto s = shares("holes", 2000);  // N names no card, HN lists none
  EXPECT_NEAR(s[""], 1.0, 1e-9);
}

TEST_F(LotTest, PickCounts) {
  auto lot = Lot::findOneBySID("mixed");
  EXPECT_TRUE(lot->pick(0).empty());
  EXPECT_TRUE(lot->pick(-3).empty());
  EXPECT_EQ(lot->pick(2.7).size(), 2u);
  EXPECT_EQ(lot->pick(10).size(), 10u);
}

TEST_F(LotTest, TheSameSeedRepeatsTheDraws) {
  auto first = Lot::findOneBySID("mixed")->pick(50);
  Lot::seedChooser(20261227);
  auto second = Lot::findOneBySID("mixed")->pick(50);
  // The groups repeat; the card within the N group is a fresh random pick.
  auto group = [](const std::shared_ptr<Card>& c) { return c->frameLabelOfIcon; };
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(group(first[i]), group(second[i])) << i;
}

TEST_F(LotTest, Majority) {
  struct {
    const char* lot;
    const char* group;
    const char* label;
  } cases[] = {{"mixed", "N", "card"}, {"cut", "N", "card"}, {"equal", "ESA1", ""}, {"holes", "N", ""}};
  for (auto c : cases) {
    auto lot = Lot::findOneBySID(c.lot);
    EXPECT_EQ(lot->getRarityOrTypeOfMajority(), c.group) << c.lot;
    EXPECT_EQ(lot->getFrameLabelOfIconOfMajority(), c.label) << c.lot;
  }
}

}  // namespace
