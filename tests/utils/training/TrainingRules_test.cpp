// The training game's rules: the trial pool, milestones and their reset,
// the dummy's steps, the points of normal and transparent turns, lives,
// chain times and the steps of each ending.
#include "utils/training/TrainingRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using qwd::TrainingRules;
using Kind = TrainingRules::Kind;
using Mode = TrainingRules::Mode;
using Step = TrainingRules::EndStep;

// Five turns over two entries are filled as i modulo 2, giving 0, 1, 0, 1, 0.
TEST(TrainingPool, FillsTheTurnsRoundRobinAndTakesEachOnce) {
  TrainingRules rules(Kind::Trial, 5, 2);
  EXPECT_EQ(rules.pool(), (std::vector<size_t>{0, 1, 0, 1, 0}));
  // The order of the draws is not checked, only the totals: since each draw removes its entry, any
  // five draws must give three 0s and two 1s.
  std::map<size_t, int> seen;
  // The last entry, the first, then whatever lies in the middle.
  for (double r : {0.99, 0.0, 0.5, 0.5, 0.0}) ++seen[rules.takeFromPool(r)];
  EXPECT_TRUE(rules.poolEmpty());
  EXPECT_EQ(seen[0], 3);
  EXPECT_EQ(seen[1], 2);
  // Drawing from an empty pool throws, so a caller has to ask poolEmpty() first.
  EXPECT_THROW(rules.takeFromPool(0), std::exception);
}

TEST(TrainingPool, TheCompetitionHasNoPool) {
  TrainingRules rules(Kind::Competition, 5, 2);
  EXPECT_TRUE(rules.poolEmpty());
}

TEST(TrainingMilestones, FollowTheTableAndEveryTenthTurnBeyondAHundred) {
  TrainingRules rules(Kind::Competition, 0, 0);
  std::map<unsigned, double> bonus;
  for (unsigned chain = 1; chain <= 130; ++chain) {
    const auto t = rules.scoreTraced(0, Mode::Normal);
    ASSERT_EQ(t.chain, chain);
    // Only paying turns are stored, so comparing the whole map also proves that no other turn up
    // to 130 pays a bonus.
    if (t.bonus > 0) bonus[chain] = t.bonus;
    EXPECT_EQ(t.points, 100 + t.bonus);
  }
  const std::map<unsigned, double> expected = {{5, 1000},   {10, 5000},  {20, 10000},  {30, 10000}, {40, 10000},
                                               {50, 30000}, {60, 30000}, {70, 30000},  {80, 30000}, {90, 30000},
                                               {100, 100000}, {110, 5000}, {120, 5000}, {130, 5000}};
  EXPECT_EQ(bonus, expected);
}

TEST(TrainingMilestones, ABrokenChainBeyondAHundredStartsItsCountAgain) {
  TrainingRules rules(Kind::Competition, 0, 0);
  for (int i = 0; i < 105; ++i) rules.scoreTraced(0, Mode::Normal);
  // The count beyond a hundred is 105 - 100 = 5 here. Left standing after the miss, it would reach
  // 10 at turn 105 of the next chain and pay there instead of at 110.
  EXPECT_EQ(rules.afterHandred(), 5u);
  rules.scoreMissed(0);
  EXPECT_EQ(rules.afterHandred(), 0u);
  std::vector<unsigned> paid;
  // The tenth turn of a chain also pays 5000, so the turns up to 100 are left out.
  for (unsigned chain = 1; chain <= 110; ++chain)
    if (rules.scoreTraced(0, Mode::Normal).bonus == 5000 && chain > 100) paid.push_back(chain);
  EXPECT_EQ(paid, (std::vector<unsigned>{110}));
}

TEST(TrainingDummy, ChangesAtTheSuccessCountsAlsoAcrossBrokenChains) {
  // A trial scores its dummy too; it runs long enough to pass every step.
  TrainingRules trial(Kind::Trial, 0, 0);
  std::vector<unsigned> changes;
  for (unsigned s = 1; s <= 130; ++s)
    if (trial.scoreTraced(0, Mode::Normal).dummyChanged) changes.push_back(s);
  EXPECT_EQ(changes, (std::vector<unsigned>{10, 25, 50, 80}));
  EXPECT_EQ(trial.dummyStep(), 4);

  TrainingRules broken(Kind::Competition, 0, 0);
  // Nine successes, a miss and one more make ten successes in all, which changes the dummy
  // although the new chain is only 1 long.
  for (int i = 0; i < 9; ++i) broken.scoreTraced(0, Mode::Normal);
  broken.scoreMissed(0);
  EXPECT_TRUE(broken.scoreTraced(0, Mode::Normal).dummyChanged);
  EXPECT_EQ(broken.numOfChainSuccessInMakingGesture(), 1u);
}

struct PointsRow {
  const char* name;
  int r;
  Mode mode;
  unsigned chain;
  double points;
};

// A normal turn is worth 100 x (r + 1), so r = 3 gives 400; a transparent one 855 + 355 x r, so r
// = 1 gives 1210. The milestone bonus is added afterwards and is not multiplied.
const PointsRow kPoints[] = {
    {"normal N", 0, Mode::Normal, 1, 100},
    {"normal HR at chain 50", 3, Mode::Normal, 50, 400 + 30000},
    {"transparent N at chain 60", 0, Mode::Transparent, 60, 855 + 30000},
    {"transparent HN", 1, Mode::Transparent, 1, 1210},
    {"transparent HR", 3, Mode::Transparent, 1, 855 + 3 * 355},
};

TEST(TrainingPoints, MatchTheExamples) {
  for (const auto& row : kPoints) {
    TrainingRules rules(Kind::Competition, 0, 0);
    // The turns before the last are normal ones that only build up the chain; for the row at chain
    // 50 there are 49 of them.
    for (unsigned i = 1; i < row.chain; ++i) rules.scoreTraced(0, Mode::Normal);
    const auto t = rules.scoreTraced(row.r, row.mode);
    EXPECT_EQ(t.points, row.points) << row.name;
    // get_score() holds the points of the latest turn, not a sum: at chain 50 it is 30400, without
    // the 49 turns before it. The running total is score(), which addScore raises.
    EXPECT_EQ(rules.get_score(), row.points) << row.name;
  }
}

TEST(TrainingPoints, ATrialScoresNothingAndTheScoreRisesOnlyWhenTheDisplayEnds) {
  TrainingRules trial(Kind::Trial, 3, 1);
  EXPECT_EQ(trial.scoreTraced(5, Mode::Normal).points, 0);
  TrainingRules game(Kind::Competition, 0, 0);
  const auto t = game.scoreTraced(2, Mode::Normal);
  // Scoring a turn returns its points but leaves the total alone; the caller adds them later. For
  // r = 2 that is 100 x 3 = 300.
  EXPECT_EQ(game.score(), 0);
  game.addScore(t.points);
  EXPECT_EQ(game.score(), 300);
}

TEST(TrainingTransparency, RollsBelowTheRatioOnGesturesThatMayBe) {
  // The second argument is the roll and the third the ratio, and the roll must be strictly lower.
  // Rolls run from 1 to 100, so a ratio of 1 gives no transparent turn and a ratio of 100 still
  // misses on a roll of 100.
  EXPECT_FALSE(TrainingRules::isTransparent(true, 1, 0));
  EXPECT_FALSE(TrainingRules::isTransparent(true, 1, 1));
  EXPECT_TRUE(TrainingRules::isTransparent(true, 1, 2));
  EXPECT_TRUE(TrainingRules::isTransparent(true, 99, 100));
  EXPECT_FALSE(TrainingRules::isTransparent(true, 100, 100));
  EXPECT_FALSE(TrainingRules::isTransparent(false, 1, 100));
  // A random number r from 0 up to but not including 1 becomes a whole number from 1 to 100: 0
  // gives 1, and 0.999 gives 99 + 1 = 100.
  EXPECT_EQ(TrainingRules::roll(0), 1);
  EXPECT_EQ(TrainingRules::roll(0.999), 100);
  EXPECT_EQ(TrainingRules::transparentLabel(0), "500x1.2");
  EXPECT_EQ(TrainingRules::transparentLabel(1), "500x1.4");
  EXPECT_EQ(TrainingRules::transparentLabel(2), "500x1.6");
  EXPECT_EQ(TrainingRules::transparentLabel(3), "500x1.8");
}

TEST(TrainingLives, TheThirdMissEndsTheCompetitionAndTheFirstEndsATrial) {
  TrainingRules game(Kind::Competition, 0, 0);
  EXPECT_EQ(game.scoreMissed(0).livesLeft, 2);
  EXPECT_EQ(game.scoreMissed(0).livesLeft, 1);
  const auto last = game.scoreMissed(0);
  EXPECT_EQ(last.livesLeft, 0);
  EXPECT_TRUE(last.over);
  TrainingRules trial(Kind::Trial, 5, 1);
  EXPECT_TRUE(trial.scoreMissed(0).over);
}

TEST(TrainingTimes, TheTotalSumsTheChainTimesAtTheMissesAndTheBestChainKeepsItsTime) {
  TrainingRules game(Kind::Competition, 0, 0);
  game.go(10000);
  game.tick(12000);
  game.scoreTraced(0, Mode::Normal);
  game.tick(13500);
  game.scoreTraced(0, Mode::Normal);
  // The first chain runs from 10000 to this miss at 14000 and adds 4000. The next one counts from
  // the miss, not from its first traced turn: 16500 - 14000 = 2500, which makes 6500.
  game.scoreMissed(14000);
  EXPECT_EQ(game.totalTime(), 4000);
  EXPECT_EQ(game.chainTime(), 0);
  game.tick(15000);
  game.scoreTraced(0, Mode::Normal);
  game.scoreMissed(16500);
  EXPECT_EQ(game.totalTime(), 6500);
  game.stop();
  // A tick after stop() changes nothing, so the large time must not appear in the figures.
  game.tick(99999);
  const auto f = game.figures();
  EXPECT_EQ(f.count, 2);
  EXPECT_EQ(f.combo, 2);
  // The best chain's time ends at its last traced turn, 13500 - 10000 = 3500, and leaves out the
  // 500 ms up to the miss that the total includes.
  EXPECT_EQ(f.comboTime, 3500);
  EXPECT_EQ(f.totalTime, 6500);
  EXPECT_EQ(f.score, 0);
}

TEST(TrainingTimes, AGameWithoutATracedTurnRecordsZeros) {
  TrainingRules game(Kind::Competition, 0, 0);
  const auto f = game.figures();
  EXPECT_EQ(f.count, 0);
  EXPECT_EQ(f.score, 0);
  EXPECT_EQ(f.comboTime, 0);
}

TEST(TrainingEndings, RunTheirStepsInOrder) {
  using E = TrainingRules::Ending;
  // The second argument tells whether the trial was passed before, the third whether it has a
  // reward. A failed trial pays nothing even with the third set.
  EXPECT_EQ(TrainingRules::endingSteps(E::TrialFailed, false, true), (std::vector<Step>{Step::Record, Step::Dialog}));
  EXPECT_EQ(TrainingRules::endingSteps(E::TrialPassed, false, true),
            (std::vector<Step>{Step::MarkPlayed, Step::AcquireReward, Step::Record, Step::DropReward, Step::Dialog}));
  // A trial passed before pays again and sends no played mark.
  EXPECT_EQ(TrainingRules::endingSteps(E::TrialPassed, true, true),
            (std::vector<Step>{Step::AcquireReward, Step::Record, Step::DropReward, Step::Dialog}));
  // Without a reward both the acquiring and the drop fall away. With one, it is acquired before
  // the record and its drop is shown after it.
  EXPECT_EQ(TrainingRules::endingSteps(E::TrialPassed, false, false),
            (std::vector<Step>{Step::MarkPlayed, Step::Record, Step::Dialog}));
  EXPECT_EQ(TrainingRules::endingSteps(E::CompetitionOver, false, false),
            (std::vector<Step>{Step::Record, Step::ResultPanel, Step::Dialog, Step::JudgeTasks}));
}

}  // namespace
