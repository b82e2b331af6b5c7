/*
 * Counts a mastery raise twice over: at once in the mission tally, and later in the player's own
 * counter, where it is confirmed. `show` picks the route: without a usable border the raise is
 * sent directly, otherwise the banner's callback sends it. The tally holds what is still
 * unconfirmed, so the banner gets both it and the confirmed count.
 */
#include "view/under/game/stepUpCounter.h"

#include <cmath>

#include "controllers/TaskProcessor.h"
#include "models/TempStore.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Job.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "utils/StepRules.h"
#include "utils/stepupNumWindow.h"
#include "view/under/game/dungeonEventController.h"

namespace qwd {

stepUpCounter::stepUpCounter(platform::CallbackScope& scope, dungeonEventController& engine)
    : engine_(engine), scope_(scope) {}

stepUpCounter::~stepUpCounter() { end(); }

void stepUpCounter::end() {
  // The scope ends before the banner goes, so a guarded callback can no longer fire while the
  // window is torn down.
  scope_.end();
  banner_.reset();
}

void stepUpCounter::show(const std::string& job, const std::string& counterKey, double n) {
  const std::string key = StepRules::stepUpKey(counterKey);
  auto& tally = *TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone;
  tally[key] += n;
  const double border = engine_.dc() ? engine_.dc()->getCurrentStepUpBorder(job) : 0;
  // A missing controller, a zero border and a NaN or infinite one all skip the banner, but the
  // raise is still sent.
  if (!std::isfinite(border) || border == 0) {
    addToCounterAndProcessTasks(key, n);
    return;
  }
  // The tally already includes this raise: with 10 confirmed, an empty tally and n = 2, the banner
  // gets 10 and 2.
  const double confirmed = Me::my ? Me::my->getCountByKey(Me::counterName_general, key) : 0;
  const auto row = Job::findOneBySID(job);
  const std::string title = (row ? row->name.str() : job) + StepRules::MASTERY;
  if (!banner_) banner_ = std::make_unique<stepupNumWindow>(engine_.base());
  banner_->setMc(title, StepRules::stepUpStatus(confirmed, tally[key], border),
                 scope_.guard([this, key, n] { addToCounterAndProcessTasks(key, n); }));
}

void stepUpCounter::addToCounterAndProcessTasks(const std::string& key, double n) {
  if (!Me::my) return;
  // The tally the raise went into: a floor finished meanwhile has a new one.
  auto tally = TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone;
  Me::my->addToCounter(Me::counterName_general, platform::Record{{key, n}})
      .then(scope_.guard([this, tally, key, n] {
              // Only this raise leaves the tally: another one may still be on its way.
              (*tally)[key] = std::max(0.0, (*tally)[key] - n);
              if (auto* tasks = engine_.taskProcessor())
                tasks->finalizeTasksAndShow(TaskProcessor::Logics{LogicToJudge::stepUp}).done();
            }),
            scope_.guard([this, key, n](const platform::Error& e) {
              platform::logLine(std::string("step events: the mastery counter was not sent: ") + e.what());
              // The retry enters here and not through `show`, so the tally is not raised a second
              // time.
              engine_.retry([this, key, n] { addToCounterAndProcessTasks(key, n); });
            }));
}

}  // namespace qwd
