#pragma once

#include <memory>
#include <string>

#include "platform/core/CallbackScope.h"

namespace qwd {

class dungeonEventController;
class stepupNumWindow;

// The job mastery counter of the step events. A raise adds to the run's
// tally ("stepUp/" + key in the mission counters), shows the banner when the
// job has a current step-up task, and then sends the raise
// ("users/addToCounter" under "counter"); once it is confirmed it leaves the
// tally and the step-up tasks are settled. A failed send shows the retry
// dialog, whose tap sends the same raise again. Runs beside the event,
// which does not wait for it; nothing runs after `end` or destruction.
class stepUpCounter {
 public:
  // `scope` is the engine's: what this starts binds through a child of it.
  stepUpCounter(platform::CallbackScope& scope, dungeonEventController& engine);
  ~stepUpCounter();
  stepUpCounter(const stepUpCounter&) = delete;
  stepUpCounter& operator=(const stepUpCounter&) = delete;

  void show(const std::string& job, const std::string& counterKey, double n);
  void end();

 private:
  void addToCounterAndProcessTasks(const std::string& key, double n);

  dungeonEventController& engine_;
  std::unique_ptr<stepupNumWindow> banner_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
