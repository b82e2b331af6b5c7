/*
 * Checks how a fortune row turns its drop ratios and the signed-in player's level into weights,
 * and how its random draws follow them. The fixture loads items and fortunes, fixes the choosers'
 * seed and builds the rows; tests then look a row up by key and compare weights, majority answers
 * or the shares of many draws. Current player and seed are static state, so a test signs its
 * player in before it asks for weights, and the seed is set back at the end. The last test counts
 * shares the same way for the punishment parties of item holders.
 */
#include "models/statics/Fortune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "models/statics/Item.h"
#include "models/statics/ItemHolder.h"
#include "models/statics/Lot.h"
#include "models/statics/SignedInPlayer.h"
#include "platform/core/Error.h"
#include "platform/core/RandomSource.h"
#include "support/CatalogueRows.h"

namespace {

using qwd::Fortune;
using qwd::ItemHolder;
using testsupport::loadCsv;

// A signed-in player of a given level who has cleared nothing.
class LevelPlayer : public qwd::SignedInPlayer {
 public:
  explicit LevelPlayer(double level) : level_(level) {}
  double level() const override { return level_; }
  bool hasTaskCleared(std::string_view) const override { return false; }
  bool hasEventPlayed(std::string_view) const override { return false; }
  bool isPointCleared(std::string_view) const override { return false; }

 private:
  double level_;
};

class FortuneTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    Fortune::seedChoosers(777);
    loadCsv<qwd::Item>("staticID,name,itemTypeSID,quantity,mcStr\npotion3,回復薬x3,potion,3,\nbook1,本,bs_rise_of_book,1,\n");
    loadCsv<Fortune>(
        "staticID,name,itemSIDsToGetStr,ratiosOfItemsToDropStr,probToDropCard,lotSIDToPickCard,numberOfTrialsToLot,"
        "expInitial,maxUserLevelOfMaxEff,eff99\n"
        "scaled,,\"potion3,book1\",\"20,5\",10,,1,0,20,40\n"
        "cards,,,,100,,3,50,30,40\n"
        "items,,\"[potion3]\",100,0,,1,0,99,40\n"
        "extra,,potion3,\"50,50\",0,,1,0,99,0\n"
        "bad,,potion3,\"[20\",0,,1,0,99,0\n");
    // The ratio list of "bad" cannot be parsed, so building that row here would throw in the setup
    // of every test; the test that needs the failure builds it itself.
    for (const auto& f : Fortune::instances())
      if (f->staticID != "bad") f->build();
  }
  void TearDown() override {
    Fortune::seedChoosers(std::nan(""));
    CatalogueTest::TearDown();
  }
  // The rows are already built when a test signs in, so the weights must read the level when they
  // are asked for. The fixture keeps its own pointer, so the player lives as long as the test
  // does.
  void signIn(double level) {
    player = std::make_shared<LevelPlayer>(level);
    qwd::SignedInPlayer::setCurrent(player);
  }
  std::shared_ptr<LevelPlayer> player;
};

// Order of the weights: nothing, card, then the items. Up to level 20 the ratios hold in full;
// from there a straight line falls to 40 percent at level 99. Level 59 gives 1 - 0.6 * 39 / 79 =
// 0.7038, so the card's 10 becomes 7.04, and nothing takes what is left of 100.
TEST_F(FortuneTest, WeightsScaleWithThePlayersLevel) {
  auto f = Fortune::findOneBySID("scaled");
  struct {
    double level;
    std::vector<double> weights;
  } cases[] = {
      {1, {65, 10, 20, 5}},
      {20, {65, 10, 20, 5}},
      {59, {100 - 0.7037974683544304 * 35, 7.037974683544304, 14.075949367088608, 3.518987341772152}},
      {99, {86, 4, 8, 2}},
      {150, {86, 4, 8, 2}},  // above 99: counted as 99
  };
  for (const auto& c : cases) {
    signIn(c.level);
    auto w = f->weights();
    ASSERT_EQ(w.size(), c.weights.size());
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-9) << c.level << " #" << i;
    // Read after weights() and expected to match the level just signed in, so a value kept from an
    // earlier level would show here.
    EXPECT_NEAR(f->probToGetNothing, c.weights[0], 1e-9);
  }
}

TEST_F(FortuneTest, FullEffectUpToLevel99DividesByNothing) {
  // maxUserLevelOfMaxEff 99: the straight line would divide by 99 - 99.
  auto f = Fortune::findOneBySID("items");
  for (double level : {1.0, 99.0, 100.0, 1000.0}) {
    signIn(level);
    for (double w : f->weights()) EXPECT_TRUE(std::isfinite(w)) << level;
    EXPECT_EQ(f->getItemQuantityOfMajority(), 3) << level;
  }
}

TEST_F(FortuneTest, DrawsFollowTheScaledSlots) {
  // Each weight is cut to whole slots: 75.37, 7.04, 14.08 and 3.52 become 75, 7, 14 and 3, which
  // is why the shares below divide by 99 and not by 100.
  signIn(59);  // slots: nothing 75, card 7, potion 14, book 3
  auto f = Fortune::findOneBySID("scaled");
  std::map<std::string, double> share;
  const int n = 20000;
  for (int i = 0; i < n; ++i) share[f->pick().value_or("nothing")] += 1.0 / n;
  // Shares are of whole slots (99 in all); 2 points is over five deviations.
  EXPECT_NEAR(share["nothing"], 75.0 / 99, 0.02);
  EXPECT_NEAR(share["card"], 7.0 / 99, 0.02);
  EXPECT_NEAR(share["potion3"], 14.0 / 99, 0.02);
  EXPECT_NEAR(share["book1"], 3.0 / 99, 0.02);
}

// A start that downloads the tables builds their rows, one from the cache
// does not: building takes no seed of the random source, so that both draw
// the same numbers afterwards.
TEST_F(FortuneTest, BuildingTheRowsTakesNoSeed) {
  // The fixed seed from the setup has to go first, so that a build asking the random source for a
  // seed would be noticed.
  Fortune::seedChoosers(std::nan(""));
  platform::RandomSource::useSeed(42);
  const uint32_t first = platform::RandomSource::seed();
  // Seeding again rewinds the source. If a build took even one seed, the next one read would be
  // the second of the sequence and differ from the first.
  platform::RandomSource::useSeed(42);
  for (const auto& f : Fortune::instances())
    if (f->staticID != "bad") f->build();
  EXPECT_EQ(platform::RandomSource::seed(), first);
}

TEST_F(FortuneTest, MajorityQueries) {
  signIn(10);
  EXPECT_EQ(Fortune::findOneBySID("scaled")->getItemTypeOfMajority(), std::nullopt);  // nothing is likeliest
  EXPECT_EQ(Fortune::findOneBySID("scaled")->getItemQuantityOfMajority(), -1);
  auto cards = Fortune::findOneBySID("cards");
  EXPECT_EQ(cards->getItemTypeOfMajority(), "card");
  EXPECT_EQ(cards->getItemQuantityOfMajority(), 3);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(cards->pick(), "card");
  EXPECT_EQ(Fortune::findOneBySID("items")->getItemTypeOfMajority(), "potion");
  signIn(40);  // above the full effect: no longer certain
  // The card's weight is now 100 * (1 - 0.6 * 10 / 69), about 91.3. It is still the likeliest
  // result, but the quantity is given only for a certain one, hence -1.
  EXPECT_EQ(cards->getItemQuantityOfMajority(), -1);
}

TEST_F(FortuneTest, AWeightWithoutAnItemYieldsNothing) {
  signIn(1);
  auto f = Fortune::findOneBySID("extra");  // two weights, one item
  int none = 0;
  // The ratios 50 and 50 fill the hundred, so neither "nothing" nor the card has a weight of its
  // own; each empty draw comes from the second ratio, which has no item to give.
  for (int i = 0; i < 2000; ++i) none += f->pick() ? 0 : 1;
  EXPECT_NEAR(none / 2000.0, 0.5, 0.05);
}

TEST_F(FortuneTest, AWeightListThatIsNotJsonFailsTheBuild) {
  auto f = Fortune::findOneBySID("bad");
  try {
    f->build();
    FAIL() << "built";
  } catch (const platform::Error& e) {
    EXPECT_NE(e.message().find("ratiosOfItemsToDropStr"), std::string::npos) << e.message();
  }
}

TEST_F(FortuneTest, HoldersDrawTheirOwnPunishmentParties) {
  // Both spellings of a key list are covered, plain and in brackets, and both are paired by
  // position with the percentages.
  loadCsv<ItemHolder>(
      "staticID,name,form,typeNumber,level,rank,partySIDsOfEnemiesAsPunishmentStr,"
      "probsOfEncounteringEachPartyOfEnemiesStr,imageSID\n"
      "three,,box,9,1,1,\"p1,p2,p3\",\"50,30,20\",\n"
      "two,,traveler,30,1,1,\"[q1, q2]\",\"10,90\",\n"
      "empty,,soldier,50,1,1,,,\n");
  testsupport::buildAll<ItemHolder>();
  std::map<std::string, double> a, b;
  const int n = 10000;
  for (int i = 0; i < n; ++i) {
    a[ItemHolder::findOneBySID("three")->getPartySIDOfEnemiesAsPunishment().value_or("")] += 1.0 / n;
    b[ItemHolder::findOneBySID("two")->getPartySIDOfEnemiesAsPunishment().value_or("")] += 1.0 / n;
  }
  EXPECT_NEAR(a["p1"], 0.5, 0.03);
  EXPECT_NEAR(a["p2"], 0.3, 0.03);
  EXPECT_NEAR(a["p3"], 0.2, 0.03);
  // A draw without a party would be counted under an extra key, so the size also shows that every
  // draw named one.
  EXPECT_EQ(a.size(), 3u);
  EXPECT_NEAR(b["q1"], 0.1, 0.03);
  EXPECT_NEAR(b["q2"], 0.9, 0.03);
  EXPECT_EQ(b.size(), 2u);
  EXPECT_EQ(ItemHolder::findOneBySID("empty")->getPartySIDOfEnemiesAsPunishment(), std::nullopt);
}

}  // namespace
