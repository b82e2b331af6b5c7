#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DevServer.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/ModelManager.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/SignedInPlayer.h"
#include "platform/display/Library.h"
#include "support/NetFixture.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"
#include "support/StandIn.h"

namespace testfacade {

constexpr const char* kWireKey = "test-wire-key-16";

// The bundled catalogue and symbol library, the game-server stand-in on a
// port of its own (sync on) and one facade. `signIn` makes the device
// account and completes the sign-in through the facade.
class FacadeFixture : public testsupport::NetFixture {
 protected:
  testsupport::TempDir clientDir;
  testsupport::TempDir serverDir;
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<qwd::dataController> facade;

  void SetUp() override {
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, clientDir.path()), "");
    testsupport::loadBundledLibrary();
    server = testsupport::startStandIn(serverDir.path(), kWireKey);
    facade = std::make_unique<qwd::dataController>(qwd::ModelManager::CollectionList{});
  }
  void TearDown() override {
    facade.reset();
    qwd::dataController::resetClassState();
    qwd::RESTClient::resetJobManager();
    qwd::Me::my.reset();
    qwd::Me::modifier = nullptr;
    qwd::Me::session = {};
    qwd::Me::credentials = {};
    qwd::Message::resetClassState();
    qwd::SignedInPlayer::setCurrent({});
    qwd::RESTClientRails::reqKey.reset();
    server.reset();
    testplayers::unloadBundledCatalogue();
    qwd::Crypt::clearKey();
  }

  template <class T>
  bool settle(const platform::Promise<T>& p) {
    return pump(p, 20000);
  }

  // The own record of a new device account, as "users/me" gives it.
  platform::Record newAccount() {
    auto created = qwd::Me::initialize();
    EXPECT_TRUE(settle(created));
    EXPECT_TRUE(created.isFulfilled()) << created.error().message();
    auto raw = qwd::Me::login();
    EXPECT_TRUE(settle(raw));
    EXPECT_TRUE(raw.isFulfilled()) << raw.error().message();
    return raw.isFulfilled() && raw.value().isRecord() ? raw.value().asRecord() : platform::Record{};
  }

  void signIn() {
    auto done = facade->onLogin(newAccount());
    ASSERT_TRUE(settle(done));
    ASSERT_TRUE(done.isFulfilled()) << done.error().message();
  }

  // Makes `record` the player in memory (no request, no observer told).
  static void become(const platform::Record& record) { qwd::Me::createInstance(record); }

  template <class T>
  T valueOf(const platform::Promise<T>& p) {
    EXPECT_TRUE(settle(p));
    if (!p.isFulfilled()) {
      ADD_FAILURE() << (p.isRejected() ? p.error().message() : "pending");
      return T{};
    }
    return p.value();
  }
};

}  // namespace testfacade
