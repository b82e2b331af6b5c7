/*
 * Checks the guards a `Lifetime` hands out, both as steps of a promise chain and as plain calls. A
 * live guard passes its step's result on, including a promise that the chain must wait for. A dead
 * one drops the call, and a chain that depends on it stays pending. Guards die when the owner
 * ends, is renewed or is destroyed.
 */
#include "platform/core/Lifetime.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Promise.h"
#include "support/LoopFixture.h"

namespace {

using platform::Deferred;
using platform::Lifetime;
using platform::Promise;

class LifetimeTest : public testsupport::LoopFixture {
 protected:
  std::vector<std::string> log;
};

TEST_F(LifetimeTest, WhileAliveAGuardedStepPassesItsResultThrough) {
  Lifetime owner;
  Deferred<int> slow;
  // The first step returns a pending promise, so the second step gets its 21 only once `slow`
  // resolves, and the last one gets 21 * 2 = 42.
  Promise<void>::resolved()
      .then(owner.guard([&] { return slow.promise(); }))
      .then(owner.guard([&](int v) { log.push_back("after the promise " + std::to_string(v)); return v * 2; }))
      .then([&](int v) { log.push_back("value " + std::to_string(v)); });
  loop.drain();
  EXPECT_TRUE(log.empty()) << "the chain waits for the promise the guarded step returned";
  slow.resolve(21);
  loop.drain();
  EXPECT_EQ(log, (std::vector<std::string>{"after the promise 21", "value 42"}));

  int calls = 0;
  auto plain = owner.guard([&](int n) { calls += n; });
  static_assert(std::is_void_v<decltype(plain(1))>, "a void step stays void (timers, listeners)");
  plain(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(LifetimeTest, OnceEndedNoLaterStepOfTheChainRuns) {
  Lifetime owner;
  Deferred<void> reply;
  bool failed = false;
  // One step returns a promise and the other a plain value, since a dropped call has to leave the
  // chain pending in both forms.
  auto promiseChain = reply.promise().then(owner.guard([&] {
    log.push_back("promise step");
    return Promise<int>::resolved(1);
  }));
  auto valueChain = reply.promise().then(owner.guard([&] {
    log.push_back("value step");
    return 2;
  }));
  promiseChain.then([&](int) { log.push_back("later step"); }).otherwise([&](const platform::Error&) { failed = true; });
  valueChain.then([&](int) { log.push_back("later value step"); });
  // Ends the owner before the reply arrives, when both steps are attached but neither has run.
  owner.end();
  reply.resolve();
  loop.drain();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(failed) << "the chain is left pending, not failed";
  EXPECT_TRUE(promiseChain.isPending());
  EXPECT_TRUE(valueChain.isPending());
}

TEST_F(LifetimeTest, RenewKeepsEarlierGuardsDead) {
  Lifetime owner;
  int n = 0;
  auto before = owner.guard([&] { ++n; });
  // The owner is alive again after this, yet `before` stays dead; only guards made from here on
  // run.
  owner.renew();
  auto after = owner.guard([&] { ++n; });
  before();
  after();
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(owner.alive());
  auto outlived = std::make_unique<Lifetime>();
  auto late = outlived->guard([&] { ++n; });
  outlived.reset();
  late();
  EXPECT_EQ(n, 1) << "a guard may outlive its Lifetime";
}

}  // namespace
