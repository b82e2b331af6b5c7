/*
 * Keeps the state of one game and turns each outcome into points, chain, lives and times. `go`
 * starts the clock and `tick` refreshes `chainTime_`; `scoreTraced` takes no clock reading, so a
 * tick must come before it for the best chain's time to be current, while `scoreMissed` ticks for
 * itself in a competition. The points `scoreTraced` returns reach `score_` only through
 * `addScore`.
 */
#include "utils/training/TrainingRules.h"

#include <cmath>

#include "platform/core/Error.h"
#include "platform/core/Value.h"
#include "utils/countText.h"

namespace qwd {

TrainingRules::TrainingRules(Kind kind, size_t numOfTasks, size_t numOfGestures) : kind_(kind) {
  // The modulo needs a nonzero gesture count. Five tasks over three gestures give 0, 1, 2, 0, 1; a
  // competition's pool stays empty.
  if (kind_ == Kind::Trial && numOfGestures > 0)
    for (size_t i = 0; i < numOfTasks; ++i) pool_.push_back(i % numOfGestures);
}

size_t TrainingRules::takeFromPool(double random01) {
  if (pool_.empty()) throw platform::Error("TrainingRules: the trial has no turn left");
  auto at = static_cast<size_t>(std::floor(random01 * static_cast<double>(pool_.size())));
  // A `random01` of 1 would index one past the end: with 4 entries it gives 4, brought back to 3.
  if (at >= pool_.size()) at = pool_.size() - 1;
  const size_t index = pool_[at];
  pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(at));
  return index;
}

void TrainingRules::go(int64_t nowMs) {
  chainOrigin_ = nowMs;
  chainTime_ = 0;
  totalTime_ = 0;
  running_ = true;
}

void TrainingRules::tick(int64_t nowMs) {
  if (running_) chainTime_ = static_cast<double>(nowMs - chainOrigin_);
}

TrainingRules::Traced TrainingRules::scoreTraced(int r, Mode mode) {
  Traced out;
  ++successes_;
  ++chain_;
  out.chain = chain_;
  // Strictly greater, so a later chain of equal length keeps the earlier time.
  if (chain_ > maxCombo_) {
    maxCombo_ = chain_;
    maxComboTime_ = chainTime_;
  }
  // The step test comes first and keeps the index in range; equality is enough because successes
  // rise by one.
  if (dummyStep_ < kLastDummyStep && successes_ == kakashiArray[static_cast<size_t>(dummyStep_)]) {
    ++dummyStep_;
    out.dummyChanged = true;
  }
  out.dummyStep = dummyStep_;
  if (kind_ != Kind::Competition) return out;
  // Chain 100 still takes the table's 100000; chains 101 to 109 only count up, and 110 gives 5000
  // and restarts the count.
  if (chain_ <= kChainAfterHundred) {
    out.bonus = milestone(chain_);
  } else if (++afterHundred_ >= kAfterHundredEvery) {
    afterHundred_ = 0;
    out.bonus = kAfterHundredBonus;
  }
  out.points = basePoints(r, mode) + out.bonus;
  getScore_ = out.points;
  return out;
}

void TrainingRules::addScore(double points) { score_ += points; }

TrainingRules::Missed TrainingRules::scoreMissed(int64_t nowMs) {
  chain_ = 0;
  afterHundred_ = 0;
  Missed out;
  if (kind_ == Kind::Trial) {
    out.livesLeft = lives_;
    out.over = true;
    return out;
  }
  // Brings the broken chain's time up to the miss before it joins the total.
  tick(nowMs);
  if (lives_ > 0) --lives_;
  totalTime_ += chainTime_;
  chainOrigin_ = nowMs;
  chainTime_ = 0;
  out.livesLeft = lives_;
  out.over = lives_ == 0;
  return out;
}

TrainingRules::Figures TrainingRules::figures() const {
  Figures f;
  f.count = maxCombo_;
  f.combo = maxCombo_;
  f.score = std::floor(score_);
  f.comboTime = std::floor(maxComboTime_);
  f.totalTime = std::floor(totalTime_);
  return f;
}

std::vector<TrainingRules::EndStep> TrainingRules::endingSteps(Ending ending, bool alreadyPlayed, bool hasReward) {
  switch (ending) {
    case Ending::TrialFailed:
      return {EndStep::Record, EndStep::Dialog};
    case Ending::CompetitionOver:
      return {EndStep::Record, EndStep::ResultPanel, EndStep::Dialog, EndStep::JudgeTasks};
    case Ending::TrialPassed: {
      std::vector<EndStep> steps;
      if (!alreadyPlayed) steps.push_back(EndStep::MarkPlayed);
      if (hasReward) steps.push_back(EndStep::AcquireReward);
      steps.push_back(EndStep::Record);
      if (hasReward) steps.push_back(EndStep::DropReward);
      steps.push_back(EndStep::Dialog);
      return steps;
    }
  }
  return {};
}

double TrainingRules::milestone(unsigned chain) {
  for (const auto& row : bounusScore)
    if (row.chain == chain) return row.bonus;
  return 0;
}

double TrainingRules::basePoints(int r, Mode mode) {
  const double rank = r + 1;
  if (mode == Mode::Normal) return rank * 100;
  // For r = 1 the rank is 2: 200 + 1000 + 10 = 1210, against 200 in normal mode.
  return rank * 100 + 500 * (1 + rank * 0.5) + rank * 100 / 20;
}

bool TrainingRules::isTransparent(bool canBeTransparent, int roll, double ratioOfTransparent) {
  // The comparison is strict: a ratio of 10 lets rolls 1 to 9 through.
  return canBeTransparent && roll < ratioOfTransparent;
}

int TrainingRules::roll(double random01) { return static_cast<int>(std::floor(random01 * 100)) + 1; }

std::string TrainingRules::transparentLabel(int r) {
  // In tenths, so that the factor prints in its shortest form.
  return "500x" + countText((10 + 2 * (r + 1)) / 10.0, Rounding::None);
}

}  // namespace qwd
