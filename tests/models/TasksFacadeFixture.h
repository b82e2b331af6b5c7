#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "DevServer.h"
#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/SignedInPlayer.h"
#include "models/statics/Task.h"
#include "support/NetFixture.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"
#include "support/StandIn.h"

namespace testtasks {

// The facade over the bundled catalogue, with a player signed in either
// offline (server sync off: the local twins apply every change) or against
// the game-server stand-in on loopback.
class TasksFacadeFixture : public testsupport::NetFixture {
 protected:
  static constexpr const char* kWireKey = "test-wire-key-16";

  testsupport::TempDir clientDir;
  testsupport::TempDir serverDir;
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<qwd::dataController> facade;

  void SetUp() override {
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, clientDir.path()), "");
    testsupport::loadBundledLibrary();
    facade = std::make_unique<qwd::dataController>(qwd::ModelManager::CollectionList{});
  }
  void TearDown() override {
    facade.reset();
    qwd::dataController::resetClassState();
    qwd::Message::resetClassState();
    testsupport::forgetTheSignedInPlayer();
    server.reset();
    testplayers::unloadBundledCatalogue();
    qwd::Crypt::clearKey();
  }

  // A player of the bundled record with `own` merged over it; every
  // modifier call then applies its local twin.
  void signInOffline(const platform::Record& own = {}) {
    qwd::ModelManager::syncRemote = false;
    qwd::Me::my.reset();  // a new player would take over the old one's position
    platform::Record record = testplayers::playerRecord("alice");
    for (const auto& [k, v] : own) record.set(k, v);
    qwd::Me::createInstance(record);
  }

  // A new account on the stand-in, signed in.
  void signUpOnServer() {
    server = testsupport::startStandIn(serverDir.path(), kWireKey);
    auto created = qwd::Me::initialize();
    ASSERT_TRUE(settle(created));
    ASSERT_TRUE(created.isFulfilled()) << created.error().message();
    auto raw = qwd::Me::login();
    ASSERT_TRUE(settle(raw));
    ASSERT_TRUE(raw.isFulfilled()) << raw.error().message();
    qwd::Me::createInstance(raw.value().asRecord());
    server->calls();
    callsSeen_ = server->calls().size();
  }

  // The next start of the client against the same stand-in and store: a
  // fresh facade, no player, no request key, no queued calls; the stored
  // account signs in and the facade takes the player (finishing what the
  // reward journal holds).
  void startAgainAndSignIn() {
    facade.reset();
    qwd::dataController::resetClassState();
    facade = std::make_unique<qwd::dataController>(qwd::ModelManager::CollectionList{});
    qwd::RESTClient::resetJobManager();
    qwd::Me::my.reset();
    qwd::RESTClientRails::reqKey.reset();
    auto raw = qwd::Me::login();
    ASSERT_TRUE(settle(raw));
    auto signedIn = facade->onLogin(raw.value().asRecord());
    ASSERT_TRUE(settle(signedIn));
    ASSERT_TRUE(signedIn.isFulfilled()) << signedIn.error().message();
  }

  // The username of another new account on the stand-in. Each has a
  // password of its own: the stand-in answers a create repeated before any
  // sign-in with the account the first one made.
  std::string otherAccount() {
    httplib::Client plain("127.0.0.1", server->port());
    const std::string password = "12345678-" + std::to_string(++otherAccounts_);
    auto created = plain.Post("/v1/users/create",
                              qwd::Crypt::encryptSimple(platform::Value(platform::Record{{"password", password}}).toJson()),
                              "text/plain");
    if (!created) return "";
    return platform::Value::fromJson(qwd::Crypt::decryptSimple(created->body))["_id"].textOr("");
  }

  // The player API paths called since the last look, with their payloads.
  std::vector<devserver::AccountStore::Call> newCalls() {
    auto all = server->calls();
    std::vector<devserver::AccountStore::Call> out(all.begin() + static_cast<long>(callsSeen_), all.end());
    callsSeen_ = all.size();
    return out;
  }
  std::vector<std::string> newPaths() {
    std::vector<std::string> out;
    for (const auto& c : newCalls()) out.push_back(c.path + " " + c.outcome);
    return out;
  }

  template <class T>
  bool settle(const platform::Promise<T>& p) {
    return pump(p, 10000);
  }

  // Puts the given task rows (columns by name; the others empty, a
  // standard task of difficulty 1) in place of the catalogue's tasks.
  static void useTasks(const std::vector<platform::Record>& rows) {
    platform::Value::List raw;
    for (const auto& overrides : rows) {
      platform::Record r;
      for (const auto& f : qwd::Task::schema().argumentsNeeded()) r.set(f, "");
      r.set("name", "作戦");
      r.set("difficulty", "1");
      r.set("variation", "1");
      r.set("rulesToRotateAndReset", "normal");
      r.set("timesToDrawLot", "0");
      for (const auto& [k, v] : overrides) r.set(k, v);
      raw.emplace_back(r);
    }
    qwd::Task::instanciateAndReplaceWithRawObjs(raw, qwd::Task::updatedTime());
    qwd::BaseModel<qwd::Task>::makeDic();
    qwd::BaseModel<qwd::Task>::build();
  }

 private:
  size_t callsSeen_ = 0;
  int otherAccounts_ = 0;
};

}  // namespace testtasks
