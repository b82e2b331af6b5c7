#include "controllers/TaskProcessor.h"

#include <algorithm>

#include "models/dynamics/Me.h"
#include "models/statics/Task.h"
#include "platform/core/CallbackScope.h"
#include "platform/core/Error.h"
#include "connector/Logger.h"
#include "utils/GameShell.h"
#include "utils/strategyPushListWindow.h"
#include "utils/taskWindow.h"

namespace qwd {

using platform::Deferred;
using platform::Promise;

// One run of the pipeline, owned by its processor. Every continuation it
// hands out (requests, retry dialogs, sheets, banners) is guarded by its
// scope, so a run dropped early calls nothing back and its caller's
// promise never settles.
struct TaskProcessor::Run {
  dataController& dc;
  GameShell& game;
  dataController::TaskRows tasksFulfilled;
  bool silent = false;
  Deferred<void> deferred;
  // Tells the processor that this run has settled and may be dropped.
  std::function<void(Run*)> settled;
  std::optional<dataController::FinalizedTasks> taskObjectsAndCards;
  std::unique_ptr<taskWindow> sheets;
  std::unique_ptr<strategyPushListWindow> banners;
  // Last, so that it ends first: nothing calls back while the rest goes.
  platform::CallbackScope scope;

  Run(dataController& d, GameShell& g) : dc(d), game(g) {}

  // Marks (silent) or pays each fulfilled task; a failure asks for a retry
  // of the whole list, which skips what is recorded already.
  void record() {
    dataController::TaskStep step;
    if (silent) step = [&dc = dc](const std::shared_ptr<Task>& t) { return dc.markTheTaskAsCleared(t); };
    else step = [&dc = dc](const std::shared_ptr<Task>& t) { return dc.markTheTaskAsPaidThenAcquireItemsOrCards(t); };
    dc.finalizeTasks(tasksFulfilled, step)
        .then(scope.guard([this](const dataController::FinalizedTasks& done) {
          taskObjectsAndCards = done;
          resetCounters();
        }))
        .otherwise(scope.guard([this](const platform::Error& e) {
          Logger::log("TaskProcessor", 1, "recording failed: " + e.message());
          game.loadingOut(scope.guard([this] { record(); }));
        }))
        .done();
  }

  void resetCounters() {
    dc.initializeCounters(logicsOf(tasksFulfilled))
        .then(scope.guard([this](const platform::Value::List&) { present(); }))
        .otherwise(scope.guard([this](const platform::Error& e) {
          Logger::log("TaskProcessor", 1, "counter reset failed: " + e.message());
          game.loadingOut(scope.guard([this] { resetCounters(); }));
        }))
        .done();
  }

  void present() {
    if (silent) {
      finish();
      return;
    }
    sheets = std::make_unique<taskWindow>(scope, game, dc, nullptr);
    sheets->setOpenTasks(game.menuLayer(), taskObjectsAndCards->taskObjects, taskObjectsAndCards->results,
                         scope.guard([this] { announce(); }));
  }

  void announce() {
    // Dropped on a later turn: this runs inside the window's own callback.
    Promise<void>::resolved().then(scope.guard([this] { sheets.reset(); })).done();
    const auto names = namesOfTasksUnlocked(tasksFulfilled);
    if (names.empty()) {
      finish();
      return;
    }
    banners = std::make_unique<strategyPushListWindow>(game.menuLayer());
    banners->setOpenList(names, scope.guard([this] { finish(); }));
  }

  // Resolves the caller's promise; the processor drops the run (its sheets
  // and banners with it) on a later turn, since this may run inside their
  // own callbacks.
  void finish() {
    deferred.resolve();
    if (settled) settled(this);
  }
};

TaskProcessor::TaskProcessor(dataController& dc, GameShell& game) : dc_(dc), game_(game) {}

TaskProcessor::~TaskProcessor() = default;

Promise<void> TaskProcessor::finalizeTasksAndShow(std::span<const std::string_view> logicsToJudge,
                                                  bool silentAndNoPresent) {
  return finalizeTasksAndShow(Logics(logicsToJudge.begin(), logicsToJudge.end()), silentAndNoPresent);
}

Promise<void> TaskProcessor::finalizeTasksAndShow(const Logics& logicsToJudge, bool silentAndNoPresent) {
  logicsToJudge_ = logicsToJudge;
  silentAndNoPresent_ = silentAndNoPresent;
  try {
    tasksFulfilled_ = dc_.getTasksFulfilled(logicsToJudge_);
  } catch (const platform::Error& e) {
    Logger::log("TaskProcessor", 1, e.message());
    tasksFulfilled_.clear();
  }
  if (tasksFulfilled_.empty()) return Promise<void>::resolved().then([] {});
  auto run = std::make_unique<Run>(dc_, game_);
  run->tasksFulfilled = tasksFulfilled_;
  run->silent = silentAndNoPresent_;
  run->settled = lifetime_.guard([this](Run* done) {
    Promise<void>::resolved().then(lifetime_.guard([this, done] { drop(done); })).done();
  });
  Run& r = *run;
  runs_.push_back(std::move(run));
  // The first request goes out on a later turn, like every other step.
  Promise<void>::resolved().then(r.scope.guard([&r] { r.record(); })).done();
  // Callers chain on this; the run's own steps never reject it.
  return r.deferred.promise().then([] {});
}

void TaskProcessor::drop(Run* run) {
  std::erase_if(runs_, [run](const std::unique_ptr<Run>& r) { return r.get() == run; });
}

size_t TaskProcessor::runsGoing() const { return runs_.size(); }

Promise<TaskProcessor::Claimed> TaskProcessor::markTasksAsPaidThenAcquireItemsOrCards() {
  auto unpaid = dc_.getUnpaidTasks();
  // A claim that failed inside a reward leaves its task marked paid: this
  // claim finishes that reward too.
  for (const auto& t : dc_.getTasksPaidButNotGranted())
    if (std::find(unpaid.begin(), unpaid.end(), t) == unpaid.end()) unpaid.push_back(t);
  if (unpaid.empty()) return Promise<void>::resolved().then([] { return Claimed{}; });
  auto& dc = dc_;
  return Promise<void>::resolved()
      .then([&dc, unpaid] {
        return dc.finalizeTasks(unpaid, [&dc](const std::shared_ptr<Task>& t) {
          return dc.markTheTaskAsPaidThenAcquireItemsOrCards(t);
        });
      })
      .then([](const dataController::FinalizedTasks& done) { return Claimed{done}; });
}

std::vector<std::string> TaskProcessor::namesOfTasksUnlocked(const dataController::TaskRows& fulfilled) {
  std::vector<std::string> names;
  for (const auto& t : Task::todaysInstances()) {
    const bool unlocked = std::any_of(t->taskSIDsAsPrerequisite.begin(), t->taskSIDsAsPrerequisite.end(),
                                      [&](const auto& sid) {
                                        return std::any_of(fulfilled.begin(), fulfilled.end(), [&](const auto& f) {
                                          return f->staticID == sid;
                                        });
                                      });
    if (unlocked) names.push_back(t->name.str());
  }
  return names;
}

TaskProcessor::Logics TaskProcessor::logicsOf(const dataController::TaskRows& tasks) {
  Logics out;
  for (const auto& t : tasks) {
    const std::string logic = t->logicToJudge.str();
    if (std::find(out.begin(), out.end(), logic) == out.end()) out.push_back(logic);
  }
  return out;
}

}  // namespace qwd
