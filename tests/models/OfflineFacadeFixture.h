#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/statics/SignedInPlayer.h"
#include "support/NetFixture.h"
#include "support/TempDir.h"

namespace testfacade {

// The situation of a player record: `areas` as given, story events as given.
inline platform::Value situation(platform::Value::List areas, platform::Record storyEvents = {},
                                 platform::Record status = {}) {
  return platform::Value(platform::Record{
      {"storyEvents", storyEvents}, {"areas", std::move(areas)}, {"status", std::move(status)}});
}
inline platform::Value areaState(const std::string& areaSID, bool visited, platform::Value::List routes,
                                 platform::Value::List places) {
  return platform::Value(platform::Record{
      {"areaSID", areaSID}, {"visited", visited}, {"routes", std::move(routes)}, {"places", std::move(places)}});
}
inline platform::Value routeState(const std::string& routeSID, bool opened, bool cleared = false) {
  return platform::Value(platform::Record{{"routeSID", routeSID}, {"opened", opened}, {"cleared", cleared}});
}
inline platform::Value placeState(const std::string& placeSID, bool cleared) {
  return platform::Value(platform::Record{{"placeSID", placeSID}, {"cleared", cleared}, {"missionNum", 0.0}});
}

// The facade over the bundled master data (server sync off), with a player
// signed in offline when a test asks for one.
class OfflineFacadeFixture : public testsupport::NetFixture {
 protected:
  testsupport::TempDir dir;
  std::unique_ptr<qwd::dataController> facade;

  void SetUp() override {
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, dir.path()), "");
    qwd::ModelManager::syncRemote = false;
    facade = std::make_unique<qwd::dataController>(qwd::ModelManager::CollectionList{});
  }
  void TearDown() override {
    facade.reset();
    qwd::Me::my.reset();
    qwd::SignedInPlayer::setCurrent({});
    qwd::Utils::weekDayForDebug = std::numeric_limits<double>::quiet_NaN();
    testplayers::unloadBundledCatalogue();
  }

  // Signs in the bundled test player afresh (no position carried over from
  // an earlier player) with `changes` laid over his record.
  void signIn(const platform::Record& changes = {}) {
    qwd::Me::my.reset();
    platform::Record record = testplayers::playerRecord("alice");
    for (const auto& [key, value] : changes) record.set(key, value);
    qwd::Me::createInstance(record);
    ASSERT_TRUE(qwd::Me::my);
  }

  template <class T>
  bool settle(const platform::Promise<T>& p) {
    return pump(p, 10000);
  }
};

}  // namespace testfacade
