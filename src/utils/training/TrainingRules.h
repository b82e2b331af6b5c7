#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qwd {

// The rules of one training game, apart from any screen: the trial's pool
// of turns, the scoring of traced and missed turns (chain, best chain,
// milestone bonuses, transparent turns, lives), the dummy's steps, the
// chain times and the figures a game records, and the steps of each
// ending. The page steps it with the outcome of every turn and the clock's
// readings; nothing here waits, draws or sends.
class TrainingRules {
 public:
  enum class Kind { Trial, Competition };
  enum class Mode { Normal, Transparent };

  static constexpr int kLives = 3;
  static constexpr int kTurnTicks = 3;
  static constexpr int64_t kTurnTickMs = 1000;
  static constexpr int64_t kCountdownTickMs = 100;
  static constexpr int kTicksPerFigure = 11;
  static constexpr int64_t kPauseMs = 1000;
  static constexpr int64_t kStartDelayMs = 500;
  // The successful turns (not chains) at which the dummy changes its picture.
  static constexpr std::array<unsigned, 5> kakashiArray = {10, 25, 50, 80, 120};
  static constexpr int kLastDummyStep = 4;
  // Beyond a chain of 100, every tenth turn of the chain gives this.
  static constexpr unsigned kChainAfterHundred = 100;
  static constexpr unsigned kAfterHundredEvery = 10;
  static constexpr double kAfterHundredBonus = 5000;

  // One row of the chain milestones.
  struct Milestone {
    unsigned chain;
    double bonus;
  };
  static constexpr std::array<Milestone, 11> bounusScore = {{{5, 1000},
                                                              {10, 5000},
                                                              {20, 10000},
                                                              {30, 10000},
                                                              {40, 10000},
                                                              {50, 30000},
                                                              {60, 30000},
                                                              {70, 30000},
                                                              {80, 30000},
                                                              {90, 30000},
                                                              {100, 100000}}};

  // What scoring a traced turn gave.
  struct Traced {
    unsigned chain = 0;
    // The milestone bonus of this turn (competition), 0 for none.
    double bonus = 0;
    // The points of the turn, bonus included (competition; 0 in a trial).
    double points = 0;
    bool dummyChanged = false;
    int dummyStep = 0;
  };
  // What scoring a missed turn gave.
  struct Missed {
    // The competition's lives left (the trial keeps its lives).
    int livesLeft = kLives;
    // The game is over: a trial at its first miss, the competition at its
    // third.
    bool over = false;
  };
  // The five figures a game records.
  struct Figures {
    double count = 0;
    double combo = 0;
    double score = 0;
    double comboTime = 0;
    double totalTime = 0;
  };
  // The steps after a game, run in order, each after the previous one has
  // succeeded.
  enum class EndStep { MarkPlayed, AcquireReward, Record, DropReward, ResultPanel, Dialog, JudgeTasks };
  enum class Ending { TrialFailed, TrialPassed, CompetitionOver };

  // A game of `kind`; a trial's pool holds `numOfTasks` turns over its
  // `numOfGestures` gestures: for i from 0, the index i mod the count.
  TrainingRules(Kind kind, size_t numOfTasks, size_t numOfGestures);

  Kind kind() const { return kind_; }
  // Takes out of the pool the entry at floor(`random01` × its size), a
  // `random01` in [0, 1), and gives the gesture index it held. Throws
  // platform::Error on an empty pool.
  size_t takeFromPool(double random01);
  bool poolEmpty() const { return pool_.empty(); }
  const std::vector<size_t>& pool() const { return pool_; }

  // The chain time starts at GO (`nowMs`) and the total time becomes 0.
  void go(int64_t nowMs);
  // Refreshes the chain time from the clock while the game runs.
  void tick(int64_t nowMs);
  // The chain time stops at its last value (the end of a game).
  void stop() { running_ = false; }

  // Scores a traced turn of rarity rank `r` (N 0 … SSR 5), in the order:
  // successes and chain up, the best chain and its time, the dummy, then
  // (competition) the milestone and the points.
  Traced scoreTraced(int r, Mode mode);
  // The points of a turn display are added to the score when it ends.
  void addScore(double points);
  // Scores a missed turn: the chain breaks; the competition loses a life and
  // adds the chain time to the total, the chain time starting again at
  // `nowMs`.
  Missed scoreMissed(int64_t nowMs);

  // The figures to record: the best chain as count and as combo, the score,
  // the best chain's time and the total time, as whole numbers.
  Figures figures() const;

  // The steps of an ending (see EndStep); a passed trial marks itself played
  // only when it was not, and pays and drops its reward only when it has one.
  static std::vector<EndStep> endingSteps(Ending ending, bool alreadyPlayed, bool hasReward);

  // The milestone bonus of a chain up to 100 (0 where the table has no row).
  static double milestone(unsigned chain);
  // The points of a turn of rank `r` before any bonus.
  static double basePoints(int r, Mode mode);
  // The turn is transparent: the gesture may be, and the roll (1 to 100)
  // is below the ratio.
  static bool isTransparent(bool canBeTransparent, int roll, double ratioOfTransparent);
  // The roll of a turn from a `random01` in [0, 1): 1 to 100.
  static int roll(double random01);
  // The label a transparent turn shows: "500x" and its factor (1.2 for N,
  // 1.4 for HN, 1.6 for R, 1.8 for HR).
  static std::string transparentLabel(int r);

  unsigned numOfSuccessInMakingGesture() const { return successes_; }
  unsigned numOfChainSuccessInMakingGesture() const { return chain_; }
  unsigned maxComboNum() const { return maxCombo_; }
  double maxComboTime() const { return maxComboTime_; }
  double chainTime() const { return chainTime_; }
  double totalTime() const { return totalTime_; }
  int life_count() const { return lives_; }
  double score() const { return score_; }
  double get_score() const { return getScore_; }
  unsigned afterHandred() const { return afterHundred_; }
  int dummyStep() const { return dummyStep_; }

 private:
  Kind kind_;
  std::vector<size_t> pool_;
  unsigned successes_ = 0;
  unsigned chain_ = 0;
  unsigned maxCombo_ = 0;
  double maxComboTime_ = 0;
  double chainTime_ = 0;
  int64_t chainOrigin_ = 0;
  bool running_ = false;
  double totalTime_ = 0;
  int lives_ = kLives;
  double score_ = 0;
  double getScore_ = 0;
  unsigned afterHundred_ = 0;
  int dummyStep_ = 0;
};

}  // namespace qwd
