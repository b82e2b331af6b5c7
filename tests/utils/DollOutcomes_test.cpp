// The doll's outcomes by floor(r × n): eight in a dungeon, seven elsewhere
// without the teleport; the tears' notice.
#include "utils/DollOutcomes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qwd::DollOutcomes;
using O = DollOutcomes::Outcome;

// With n = 8 in a dungeon and 7 elsewhere, the same r can mean different outcomes: 0.5 gives
// floor(4.0) = 4, the teleport, in a dungeon, but floor(3.5) = 3, the money loss, on the road.
TEST(DollOutcomesTest, OutcomesFollowFloorOfRTimesN) {
  struct Case {
    double r;
    bool dungeon;
    O outcome;
  };
  // The values sit on the lower edge of each outcome, with 0.124 just below one. An r of 1.0 would
  // give index 8, one past the last, and is held at the scream.
  const std::vector<Case> cases = {
      {0.0, true, O::CrystalGain},    {0.124, true, O::CrystalGain}, {0.125, true, O::CrystalLoss},
      {0.25, true, O::MoneyGain},     {0.375, true, O::MoneyLoss},   {0.5, true, O::Teleport},
      {0.625, true, O::Tears},        {0.75, true, O::Smile},        {0.875, true, O::Scream},
      {0.9999, true, O::Scream},
      // Seven outcomes off the dungeon: no teleport.
      {0.0, false, O::CrystalGain},   {1.0 / 7, false, O::CrystalLoss}, {2.0 / 7, false, O::MoneyGain},
      {3.0 / 7, false, O::MoneyLoss}, {4.0 / 7, false, O::Tears},        {0.5, false, O::MoneyLoss},
      {5.0 / 7, false, O::Smile},     {6.0 / 7, false, O::Scream},       {0.9999, false, O::Scream},
      // Out of range: clamped to the ends.
      {1.0, true, O::Scream},         {-0.5, false, O::CrystalGain},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DollOutcomes::draw(c.r, c.dungeon).outcome, c.outcome) << c.r << (c.dungeon ? " dungeon" : " road");
  // Sweeps r from 0 to 0.999 so that no value off the dungeon can reach the teleport.
  for (int i = 0; i < 1000; ++i)
    EXPECT_NE(DollOutcomes::draw(i / 1000.0, false).outcome, O::Teleport);
}

TEST(DollOutcomesTest, NoticesSoundsAndTheItemBox) {
  EXPECT_EQ(DollOutcomes::draw(0, true).notice, "人形の中から何かがぶつかる音がする！");
  EXPECT_EQ(DollOutcomes::draw(0, true).sound, "clystal_se");
  EXPECT_EQ(DollOutcomes::draw(0.3, true).sound, "money_se");
  EXPECT_EQ(DollOutcomes::draw(0.9, true).sound, "doll_sakebi_se");
  // These fall on indices 0 to 3, the crystal and money outcomes, which show the item box; the
  // next four fall on 4 to 7, which do not.
  for (double r : {0.0, 0.13, 0.26, 0.38}) EXPECT_TRUE(DollOutcomes::draw(r, true).itemBoxWithNotice) << r;
  for (double r : {0.5, 0.63, 0.76, 0.9}) EXPECT_FALSE(DollOutcomes::draw(r, true).itemBoxWithNotice) << r;
}

TEST(DollOutcomesTest, TheTearsNameTheDrawnPoisonOnlyWhenPoisoned) {
  EXPECT_EQ(DollOutcomes::tearsNotice(1, true), "通常の毒にかかった！");
  EXPECT_EQ(DollOutcomes::tearsNotice(2, true), "強力な毒にかかった！");
  EXPECT_EQ(DollOutcomes::tearsNotice(3, true), "致命的な毒にかかった！");
  // When the party is not poisoned, the drawn kind is ignored.
  EXPECT_EQ(DollOutcomes::tearsNotice(3, false), "何も起きなかった……");
}

}  // namespace
