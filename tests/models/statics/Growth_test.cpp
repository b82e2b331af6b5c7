/*
 * Checks the experience tables for players and cards, and the linking of ranks to jobs. The tables
 * are static results made from the loaded rows by an explicit call, so a test loads rows, calls
 * the make function and only then reads ceilings, differences or levels.
 */
#include "models/statics/Growth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/ModelManager.h"
#include "models/statics/GrowthOfUser.h"
#include "models/statics/Job.h"
#include "models/statics/Rank.h"
#include "support/CatalogueRows.h"

namespace {

using qwd::Growth;
using qwd::GrowthOfUser;
using testsupport::loadCsv;

class GrowthTest : public testsupport::CatalogueTest {};

TEST_F(GrowthTest, PlayerLevelAtTheTableEdges) {
  loadCsv<GrowthOfUser>(
      "level,expDiffNeededForNext,expTotalNeededForNext,capacityOfCost,staminaMax,friendListMax\n"
      "1,10,10,20,10,5\n2,20,30,22,11,6\n3,30,60,24,12,7\n");
  // Each ceiling is the row's total less one, the last experience value still inside that level; a
  // leading -1 closes the range below level 1. Totals 10, 30 and 60 give 9, 29 and 59.
  GrowthOfUser::makeExpCeilOfEachLevel();
  EXPECT_EQ(GrowthOfUser::expCeilOfEachLevel, (std::vector<double>{-1, 9, 29, 59}));
  struct {
    double total, level;
  } cases[] = {{-5, 1}, {0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 4}, {1e9, 4}};
  // A total equal to a ceiling stays in the level and one more leaves it: 29 is level 2, 30 is
  // level 3. Negative totals count as level 1, and totals past the last ceiling give 4, one more
  // than the table has rows.
  for (auto c : cases) EXPECT_EQ(GrowthOfUser::getCurrentLevel(c.total), c.level) << c.total;
  // Level 3 starts at 29 + 1 = 30, so a total of 35 is 5 into it. Levels the table does not cover
  // give NaN.
  EXPECT_EQ(GrowthOfUser::getCurrentExpDiff(35, 3), 5);
  EXPECT_EQ(GrowthOfUser::getCurrentExpDiff(7, 1), 7);
  EXPECT_TRUE(std::isnan(GrowthOfUser::getCurrentExpDiff(7, 0)));
  EXPECT_TRUE(std::isnan(GrowthOfUser::getCurrentExpDiff(7, 9)));
  EXPECT_EQ(GrowthOfUser::findOneBySID("2")->staminaMax, 11);
  EXPECT_EQ(GrowthOfUser::findWhere({{"level", 3}})->friendListMax, 7);
}

TEST_F(GrowthTest, CardTablesByRowPosition) {
  // Only the N columns are given; every other column is missing (NaN).
  loadCsv<Growth>(
      "level,expOfRegularN,expTotalOfRegularN,expOfRegularESA2,expTotalOfRegularESA2\n"
      "1,10,10,1,100\n2,20,30,2,300\n3,,60,3,600\n");
  Growth::makeArrayOfExp();
  EXPECT_EQ(Growth::expCeilOfEachLevel["N"]["Regular"], (std::vector<double>{9, 29, 59}));
  // The differences come from the per-level column, not from the totals: the blank third cell
  // gives 0, where 60 - 30 would give 30.
  EXPECT_EQ(Growth::arrayOfExpDiff["N"]["Regular"], (std::vector<double>{10, 20, 0}));
  EXPECT_EQ(Growth::expCeilOfEachLevel["ESA2"]["Regular"], (std::vector<double>{99, 299, 599}));
  ASSERT_EQ(Growth::expCeilOfEachLevel["SR"]["SlowFast"].size(), 3u);
  EXPECT_TRUE(std::isnan(Growth::expCeilOfEachLevel["SR"]["SlowFast"][0]));
  EXPECT_EQ(Growth::expCeilOfEachLevel.size(), 9u);
  EXPECT_EQ(Growth::findOneBySID("2")->expOfRegularN, 20);
  // The loaded table has no parameter columns, yet the answer is six zeros and not NaN or an empty
  // list.
  EXPECT_EQ(Growth::getParamArray({{"jobSID", "fighter"}, {"rarity", "SR"}, {"level", 3}}),
            std::vector<double>(6, 0.0));
}

TEST_F(GrowthTest, CardTablesKeepTheRowsTheyWereMadeFromUntilMadeAgain) {
  loadCsv<Growth>("level,expOfRegularN,expTotalOfRegularN\n1,10,10\n2,20,30\n");
  Growth::makeArrayOfExp();
  // Loading new rows leaves the made tables alone. Until the next make call they still have two
  // entries, from totals 10 and 30; afterwards 5, 11 and 18 give 4, 10 and 17.
  loadCsv<Growth>("level,expOfRegularN,expTotalOfRegularN\n1,5,5\n2,6,11\n3,7,18\n");
  EXPECT_EQ(Growth::ceilings("N", "Regular"), (std::vector<double>{9, 29}));
  EXPECT_EQ(Growth::arrayOfExpDiff["N"]["Regular"], (std::vector<double>{10, 20}));
  Growth::makeArrayOfExp();
  EXPECT_EQ(Growth::ceilings("N", "Regular"), (std::vector<double>{4, 10, 17}));
  EXPECT_EQ(Growth::arrayOfExpDiff["N"]["Regular"], (std::vector<double>{5, 6, 7}));
  EXPECT_TRUE(Growth::ceilings("N", "Nowhere").empty());
}

TEST_F(GrowthTest, RankRowsShareTheEmptyKey) {
  loadCsv<qwd::Job>("staticID,name,baseParamName,effOfPower,effOfDefence\nfighter,戦士,strength,100,100\n");
  loadCsv<qwd::Rank>("name,jobSID,rankNum\n一等兵,fighter,1\n二等兵,nobody,2\n");
  testsupport::buildAll<qwd::Rank>();
  // The rows have no key column, so both land on one dictionary entry and the later row wins; the
  // list of instances still holds both.
  EXPECT_EQ(qwd::Rank::dic().size(), 1u);
  EXPECT_EQ(qwd::Rank::dic().find("")->name, "二等兵");
  EXPECT_EQ(qwd::Rank::instances()[0]->job->name, "戦士");
  EXPECT_FALSE(qwd::Rank::instances()[1]->job);
  EXPECT_EQ(qwd::Rank::findWhere({{"rankNum", 2}})->name, "二等兵");
}

}  // namespace
