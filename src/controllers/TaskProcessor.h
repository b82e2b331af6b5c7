#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/dataController.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Promise.h"

namespace qwd {

class GameShell;

// The task pipeline. A page hands it the task logics whose judged quantities
// may just have changed; it records every current open task those logics
// find fulfilled, resets the counters the fulfilled tasks used up and, unless
// silent, pays the rewards, shows one task sheet per task and then a
// new-task banner per task those completions unlocked (both on the shell's
// menu layer, above the pages).
//
// Runs belong to the processor, and the processor to the page (or helper)
// that started them: dropping it ends every run still going at once, its
// sheets and banners removed, no callback made and its promise left
// unsettled. What a dropped run had recorded stays recorded, so a later run
// finds only the tasks still open. Each failed request opens the retry
// dialog, whose tap repeats that step; a repeated recording step skips what
// the failed attempt already recorded, so no task is paid twice. The stored
// state (logics, flag, tasks) is the last call's, so callers chain their
// runs.
class TaskProcessor {
 public:
  using Logics = std::vector<std::string>;
  using Claimed = std::optional<dataController::FinalizedTasks>;

  // Both must outlive the processor (the facade and the shell live for the
  // whole client run).
  TaskProcessor(dataController& dc, GameShell& game);
  ~TaskProcessor();
  TaskProcessor(const TaskProcessor&) = delete;
  TaskProcessor& operator=(const TaskProcessor&) = delete;

  // Resolves on a later turn, never rejects: at once with nothing done when
  // no task is fulfilled (a logic that has no judge is logged and counts as
  // fulfilling nothing); in a silent run once the fulfilled tasks are marked
  // cleared (unpaid) and the counters are reset; otherwise once they are
  // paid, the counters reset, the last sheet closed and the last banner gone.
  platform::Promise<void> finalizeTasksAndShow(const Logics& logicsToJudge, bool silentAndNoPresent = false);
  platform::Promise<void> finalizeTasksAndShow(std::span<const std::string_view> logicsToJudge,
                                               bool silentAndNoPresent = false);

  // The bulk claim of the strategy list: pays every cleared, unpaid task
  // (no sheet, no counter reset, no banner). Resolves with nothing on a
  // later turn when none is unpaid, else with the task objects and the cards
  // given per task. Rejects at the first failure, leaving the retry to the
  // caller; a second claim covers only the tasks still unpaid and those
  // whose reward the failed claim left half granted.
  platform::Promise<Claimed> markTasksAsPaidThenAcquireItemsOrCards();

  // The state of the current run, for those who look.
  const Logics& logicsToJudge() const { return logicsToJudge_; }
  bool silentAndNoPresent() const { return silentAndNoPresent_; }
  const dataController::TaskRows& tasksFulfilled() const { return tasksFulfilled_; }
  // The runs started here that have not settled yet.
  size_t runsGoing() const;

  // The names of today's tasks that have prerequisite tasks, at least one
  // of them among `fulfilled`, in today's order: the banners of a run.
  static std::vector<std::string> namesOfTasksUnlocked(const dataController::TaskRows& fulfilled);
  // The logics of `tasks`, each once, in the order of first occurrence.
  static Logics logicsOf(const dataController::TaskRows& tasks);

  struct Run;

 private:
  void drop(Run* run);

  dataController& dc_;
  GameShell& game_;
  Logics logicsToJudge_;
  bool silentAndNoPresent_ = false;
  dataController::TaskRows tasksFulfilled_;
  std::vector<std::unique_ptr<Run>> runs_;
  platform::Lifetime lifetime_;
};

}  // namespace qwd
