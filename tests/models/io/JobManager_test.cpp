/*
 * Drives a queue that runs one job at a time and takes the newest waiting one next. Jobs made by
 * the fixture note their name in `started` and park a Deferred in `pending`, so a test settles
 * them by hand and drains the loop to let the queue move on. The start and stop callbacks are
 * logged in `indicator`.
 */
#include "models/io/JobManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LoopFixture.h"

using platform::Deferred;
using platform::Error;
using platform::Promise;
using platform::Value;
using qwd::JobManager;

namespace {

// Jobs that record when they start and settle only when the test says so.
class JobManagerTest : public testsupport::LoopFixture {
 protected:
  std::vector<std::string> started;
  std::vector<std::string> indicator;
  std::vector<Deferred<Value>> pending;
  // Declared last and so destroyed first, while the vector its callbacks write to still exists.
  std::shared_ptr<JobManager> jobs =
      JobManager::create([this] { indicator.push_back("start"); }, [this] { indicator.push_back("stop"); });

  // `pending` fills in the order in which jobs start, not in which they are pushed. An idle queue
  // starts a job within push, so pending[0] is there before any drain.
  JobManager::Job job(std::string name) {
    return [this, name] {
      started.push_back(name);
      pending.emplace_back();
      return pending.back().promise();
    };
  }
};

TEST_F(JobManagerTest, RunsOneAtATimeNewestWaitingFirst) {
  auto first = jobs->push(job("first"));
  auto a = jobs->push(job("a"));
  auto b = jobs->push(job("b"));
  auto c = jobs->push(job("c"));
  loop.drain();
  EXPECT_EQ(started, std::vector<std::string>{"first"});
  EXPECT_EQ(jobs->waiting(), 3u);

  for (size_t i = 0; i < 4; ++i) {
    // The value is the start position: "c" starts second and gets 1, "a" starts last and gets 3.
    pending[i].resolve(Value(static_cast<int>(i)));
    loop.drain();
  }
  EXPECT_EQ(started, (std::vector<std::string>{"first", "c", "b", "a"}));
  EXPECT_EQ(c.value(), Value(1));
  EXPECT_EQ(a.value(), Value(3));
  // One start per job, but a single stop once nothing is left waiting.
  EXPECT_EQ(indicator, (std::vector<std::string>{"start", "start", "start", "start", "stop"}));
  EXPECT_FALSE(jobs->isRunning());
}

TEST_F(JobManagerTest, ARequestMadeInACallbackGoesBeforeOlderWaitingOnes) {
  auto first = jobs->push(job("first"));
  jobs->push(job("older"));
  // The queue may pick its next job only after the callbacks of the settled one have run;
  // otherwise "older" would start before "follow-up" is pushed. "follow-up" is never settled, so
  // "older" goes on waiting.
  first.then([this](const Value&) { jobs->push(job("follow-up")); }).done();
  pending[0].resolve(Value());
  loop.drain();
  EXPECT_EQ(started, (std::vector<std::string>{"first", "follow-up"}));
}

TEST_F(JobManagerTest, TheIndicatorComesUpAgainForEachJobAfterACallerTookItDown) {
  // A caller that hides the indicator in its callback (as the notices do)
  // must not leave the next job running without it.
  bool shown = false;
  jobs = JobManager::create([&] { shown = true; }, [&] { shown = false; });
  auto first = jobs->push(job("first"));
  jobs->push(job("second"));
  first.then([&](const Value&) { shown = false; }).done();
  pending[0].resolve(Value());
  loop.drain();
  ASSERT_EQ(started, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(shown);
  pending[1].resolve(Value());
  loop.drain();
  EXPECT_FALSE(shown);
}

TEST_F(JobManagerTest, FailuresPassToTheCallerAndTheQueueGoesOn) {
  auto failing = jobs->push(job("failing"));
  // A job that throws instead of returning a promise must reject its own promise, not let the
  // error out into the loop or stall the queue. It leaves no entry in `started` or `pending`, so
  // pending[1] belongs to "after", which was pushed later and runs earlier.
  auto throwing = jobs->push([]() -> Promise<Value> { throw Error("broken job"); });
  auto after = jobs->push(job("after"));
  pending[0].reject(Error("NG"));
  loop.drain();
  ASSERT_TRUE(failing.isRejected());
  EXPECT_EQ(failing.error().message(), "NG");
  EXPECT_EQ(started, (std::vector<std::string>{"failing", "after"}));
  pending[1].resolve(Value());
  loop.drain();
  ASSERT_TRUE(throwing.isRejected());
  EXPECT_EQ(throwing.error().message(), "broken job");
  EXPECT_EQ(indicator, (std::vector<std::string>{"start", "start", "start", "stop"}));
}

TEST_F(JobManagerTest, AJobThatNeverSettlesHoldsEverythingBehindIt) {
  jobs->push([] { return Promise<Value>::never(); });
  auto later = jobs->push(job("later"));
  // Moving the loop's time on frees nothing: a job leaves the queue only by settling.
  loop.advance(3600 * 1000);
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(later.isPending());
  EXPECT_TRUE(jobs->isRunning());
  EXPECT_EQ(indicator, std::vector<std::string>{"start"});
}

TEST_F(JobManagerTest, ADroppedQueueRunsNothingMore) {
  jobs->push(job("first"));
  jobs->push(job("second"));
  // Lets go of the queue while "first" is still running. Settling that job afterwards must neither
  // start "second" nor touch the destroyed queue.
  jobs.reset();
  pending[0].resolve(Value());
  loop.drain();
  EXPECT_EQ(started, std::vector<std::string>{"first"});
}

}  // namespace
