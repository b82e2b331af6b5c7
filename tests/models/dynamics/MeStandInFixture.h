// A player against the game-server stand-in: the bundled catalogue loaded
// in a folder of the client's own, the stand-in on a port of its own with
// its own data folder, and every class-level field the player's calls
// touch put back after the case.
#pragma once

#include <memory>

#include "DevServer.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/Me.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/SignedInPlayer.h"
#include "support/NetFixture.h"
#include "support/StandIn.h"
#include "support/TempDir.h"

namespace testplayers {

class MeStandInFixture : public testsupport::NetFixture {
 protected:
  static constexpr const char* kWireKey = "test-wire-key-16";

  testsupport::TempDir clientDir;
  testsupport::TempDir serverDir;
  std::unique_ptr<devserver::DevServer> server;

  void SetUp() override {
    ASSERT_EQ(loadBundledCatalogue(loop, clientDir.path()), "");
    server = testsupport::startStandIn(serverDir.path(), kWireKey);
  }
  void TearDown() override {
    testsupport::forgetTheSignedInPlayer();
    server.reset();
    unloadBundledCatalogue();
    qwd::Crypt::clearKey();
  }

  template <class T>
  bool settle(const platform::Promise<T>& p) {
    return pump(p, 10000);
  }
};

}  // namespace testplayers
