#include "controllers/TaskProcessor.h"

#include <algorithm>

#include "models/dynamics/Me.h"
#include "models/statics/Task.h"
#include "platform/core/Error.h"
#include "connector/Logger.h"
#include "utils/GameShell.h"
#include "utils/strategyPushListWindow.h"
#include "utils/taskWindow.h"

namespace qwd {

using platform::Deferred;
using platform::Promise;

namespace {
std::shared_ptr<platform::DisplayObjectContainer> holdOf(platform::DisplayObjectContainer& layer) {
  return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(layer.shared_from_this());
}
}  // namespace

// One run of the pipeline. Every step's continuation holds the run, so it
// lasts until it has resolved, whoever dropped the processor meanwhile.
struct TaskProcessor::Run : std::enable_shared_from_this<Run> {
  dataController& dc;
  GameShell& game;
  dataController::TaskRows tasksFulfilled;
  bool silent = false;
  Deferred<void> deferred;
  std::optional<dataController::FinalizedTasks> taskObjectsAndCards;
  std::unique_ptr<taskWindow> sheets;
  std::unique_ptr<strategyPushListWindow> banners;

  Run(dataController& d, GameShell& g) : dc(d), game(g) {}

  // Marks (silent) or pays each fulfilled task; a failure asks for a retry
  // of the whole list, which skips what is recorded already.
  void record() {
    auto self = shared_from_this();
    dataController::TaskStep step;
    if (silent) step = [&dc = dc](const std::shared_ptr<Task>& t) { return dc.markTheTaskAsCleared(t); };
    else step = [&dc = dc](const std::shared_ptr<Task>& t) { return dc.markTheTaskAsPaidThenAcquireItemsOrCards(t); };
    dc.finalizeTasks(tasksFulfilled, step)
        .then([self](const dataController::FinalizedTasks& done) {
          self->taskObjectsAndCards = done;
          self->resetCounters();
        })
        .otherwise([self](const platform::Error& e) {
          Logger::log("TaskProcessor", 1, "recording failed: " + e.message());
          self->game.loadingOut([self] { self->record(); });
        })
        .done();
  }

  void resetCounters() {
    auto self = shared_from_this();
    dc.initializeCounters(logicsOf(tasksFulfilled))
        .then([self](const platform::Value::List&) { self->present(); })
        .otherwise([self](const platform::Error& e) {
          Logger::log("TaskProcessor", 1, "counter reset failed: " + e.message());
          self->game.loadingOut([self] { self->resetCounters(); });
        })
        .done();
  }

  void present() {
    if (silent) {
      deferred.resolve();
      return;
    }
    auto self = shared_from_this();
    sheets = std::make_unique<taskWindow>(game, dc, nullptr);
    sheets->setOpenTasks(holdOf(game.menuLayer()), taskObjectsAndCards->taskObjects, taskObjectsAndCards->results,
                         [self] { self->announce(); });
  }

  void announce() {
    auto self = shared_from_this();
    // Dropped on a later turn: this runs inside the window's own callback.
    Promise<void>::resolved().then([self] { self->sheets.reset(); }).done();
    const auto names = namesOfTasksUnlocked(tasksFulfilled);
    if (names.empty()) {
      deferred.resolve();
      return;
    }
    banners = std::make_unique<strategyPushListWindow>(holdOf(game.menuLayer()));
    banners->setOpenList(names, [self] {
      self->deferred.resolve();
      Promise<void>::resolved().then([self] { self->banners.reset(); }).done();
    });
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
  run_ = std::make_shared<Run>(dc_, game_);
  run_->tasksFulfilled = tasksFulfilled_;
  run_->silent = silentAndNoPresent_;
  if (tasksFulfilled_.empty()) {
    run_->deferred.resolve();
  } else {
    // The first request goes out on a later turn, like every other step.
    Promise<void>::resolved().then([run = run_] { run->record(); }).done();
  }
  // Callers chain on this; the run's own steps never reject it.
  return run_->deferred.promise().then([] {});
}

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
