#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FacadeFixture.h"
#include "models/statics/Lot.h"
#include "platform/core/RandomSource.h"

namespace testfacade {

// The facade fixture with the seeded random source, so that draws repeat
// from run to run, and a player whose record a test writes.
class FacadeItemsTest : public FacadeFixture {
 protected:
  void SetUp() override {
    FacadeFixture::SetUp();
    seed(11);
  }
  void TearDown() override {
    FacadeFixture::TearDown();
    qwd::Lot::resetChooser();
    platform::RandomSource::useMachine();
  }

  // Makes every draw that follows repeatable.
  static void seed(uint32_t start) {
    platform::RandomSource::useSeed(start);
    qwd::Lot::seedChooser(start);
  }

  void signUp() { signIn(); }

  // A new player of the stand-in with `changes` written over his record,
  // then server sync off, so modifier calls run their local twins.
  void offlinePlayer(const platform::Record& changes = {}) {
    if (!qwd::Me::my) signIn();
    platform::Record own = qwd::Me::my->ownRecord();
    for (const auto& [key, value] : changes) own.set(key, value);
    qwd::ModelManager::syncRemote = false;
    become(own);
  }

  // Runs a modifier call to its end and expects it to succeed.
  void run(const platform::Promise<void>& p) {
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  }

  // The calls of `path` the stand-in has seen so far.
  std::vector<devserver::AccountStore::Call> callsOf(const std::string& path) {
    std::vector<devserver::AccountStore::Call> out;
    for (auto& c : server->calls())
      if (c.path == path) out.push_back(c);
    return out;
  }
};

}  // namespace testfacade
