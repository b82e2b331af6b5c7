#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "DevServer.h"
#include "support/StoreProof.h"
#include "models/ModelManager.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/dynamics/Me.h"
#include "models/statics/SignedInPlayer.h"

namespace testsupport {

// Starts the game-server stand-in on a port of its own over `dir` (holding
// each reply `holdMs` at most) and points the client at it: server sync on,
// no request key (none in doubt) and no queued request left from an earlier
// test. It runs in development mode, as the test build carries the developer
// menu. Only for test binaries that link the stand-in.
inline std::unique_ptr<devserver::DevServer> startStandIn(const std::filesystem::path& dir, const std::string& wireKey,
                                                          int holdMs = 300) {
  auto server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{0, dir, wireKey, holdMs, storeKey().publicBase64, true});
  qwd::Crypt::setKey(wireKey);  // the client's own, as its settings give it
  qwd::RESTClientRails::endpoint = "http://127.0.0.1:" + std::to_string(server->port()) + "/v1/";
  qwd::RESTClientRails::reqKey.reset();
  qwd::RESTClientRails::keysInDoubt.clear();
  qwd::RESTClientRails::renewKey = nullptr;
  qwd::RESTClient::resetJobManager();
  qwd::ModelManager::syncRemote = true;
  return server;
}

// Forgets the client's player and its exchange with the server, as a test
// that signed in leaves them: no player, session or credentials in memory,
// no signed-in record, no queued request, no request key (none in doubt).
inline void forgetTheSignedInPlayer() {
  qwd::RESTClient::resetJobManager();
  qwd::Me::my.reset();
  qwd::Me::session = {};
  qwd::Me::credentials = {};
  qwd::SignedInPlayer::setCurrent({});
  qwd::RESTClientRails::reqKey.reset();
  qwd::RESTClientRails::keysInDoubt.clear();
  qwd::RESTClientRails::renewKey = nullptr;
}

}  // namespace testsupport
