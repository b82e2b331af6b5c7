#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <httplib.h>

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
// `limits` bound its kept tables and may set its clock.
inline std::unique_ptr<devserver::DevServer> startStandIn(const std::filesystem::path& dir, const std::string& wireKey,
                                                          int holdMs = 300,
                                                          devserver::AccountStore::Limits limits = {}) {
  auto server = std::make_unique<devserver::DevServer>(
      devserver::DevServer::Options{0, dir, wireKey, holdMs, storeKey().publicBase64, true, std::move(limits)});
  qwd::Crypt::setKey(wireKey);  // the client's own, as its settings give it
  qwd::RESTClientRails::endpoint = "http://127.0.0.1:" + std::to_string(server->port()) + "/v1/";
  qwd::RESTClientRails::reqKey.reset();
  qwd::RESTClientRails::keysInDoubt.clear();
  qwd::RESTClientRails::renewKey = nullptr;
  qwd::RESTClient::resetJobManager();
  qwd::ModelManager::syncRemote = true;
  return server;
}

// Another player's `n` changes ("money/acquire") on `server`, made by a new
// account with a client of its own, as other players' calls go on while
// this one's device is off. The wire key must be set (`Crypt`). True when
// each was applied.
inline bool changesOfAnotherPlayer(const devserver::DevServer& server, int n) {
  httplib::Client http("127.0.0.1", server.port());
  const auto post = [&http](const std::string& path, const platform::Value& payload, const std::string& cookie) {
    httplib::Headers headers;
    if (!cookie.empty()) headers.emplace("Cookie", cookie);
    auto r = http.Post("/v1/" + path, headers, qwd::Crypt::encryptSimple(payload.toJson()), "application/json");
    std::pair<platform::Value, std::string> out;
    if (!r || r->status != 200) return out;
    out.first = platform::Value::fromJson(qwd::Crypt::decryptSimple(r->body));
    const std::string set = r->get_header_value("Set-Cookie");
    out.second = set.substr(0, set.find(';'));
    return out;
  };
  static int accounts = 0;
  const std::string password = "another-player-" + std::to_string(++accounts);
  const auto created = post("users/create", platform::Record{{"password", password}}, "");
  const auto login = post("users/login",
                          platform::Record{{"user", platform::Record{{"login", created.first["_id"]}, {"password", password}}}}, "");
  std::string key = login.first["reqKey"].textOr("");
  for (int i = 0; i < n; ++i) {
    const auto changed = post("money/acquire", platform::Record{{"num", 1}, {"r", key}}, login.second);
    if (!changed.first["reqKey"].isText()) return false;
    key = changed.first["reqKey"].asText();
  }
  return true;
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
