#pragma once

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AccountStore.h"
#include "FaultSwitch.h"
#include "MasterRows.h"
#include "PlayerApi.h"
#include "models/io/WireCipher.h"
#include "platform/core/Value.h"

namespace devserver {

// The game-server stand-in on 127.0.0.1: the static content endpoint
// ("<version>/collections/<name>.csvc", enciphered CSV), the resource
// endpoint ("<version>/resources/images/…", "…/swfs/…", plain bytes) and the
// player API ("v1/<path>", enciphered JSON), with the latest news as an RSS
// feed ("news/latest.xml", the settings' urlToLatestNews) and a page per
// entry ("news/<n>"). Serves from construction until
// destruction on threads of its own.
class DevServer {
 public:
  struct Options {
    int port = 0;                    // 0: any free port
    std::filesystem::path dataDir;   // holds devserver.sqlite
    std::string wireKey;             // 16 characters
    int holdMs = 25000;              // how long the "hold" fault holds a reply
    std::string billingPublicKey;    // Base64 DER: the key purchase proofs are checked with
    bool development = false;        // serves the developer menu's own grants (DevGrants)
    AccountStore::Limits limits{};   // lifetimes of sessions and keys, bounds of the kept tables
  };

  // Opens (or creates) the data file and starts serving. The server keeps
  // its wire key to itself: a client in the same process sets its own
  // (`Crypt`), as it would from the settings. Throws
  // std::runtime_error when the port cannot be bound or the data folder
  // cannot be used, platform::Error for a wire key that is not 16 bytes.
  explicit DevServer(Options options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>/"
  std::string address() const;
  // The settings a client needs to play against this server (in development
  // mode with "debugMode" on).
  platform::Value settings() const;
  // Writes `settings` to `file` (readable by the owner only).
  void writeSettings(const std::filesystem::path& file) const;

  FaultSwitch& faults() { return faults_; }
  // Every call of the player API so far, oldest first.
  std::vector<AccountStore::Call> calls();

  // Blocks until the server stops (for the command).
  void wait();
  void stop();

 private:
  void serveApi(const httplib::Request& req, httplib::Response& res);
  void serveStatic(const httplib::Request& req, httplib::Response& res);
  std::string newsFeed() const;
  // Plays a fault in place of the reply; true when the reply is finished.
  bool playFault(FaultSwitch::Kind kind, httplib::Response& res);
  void holdReply();

  // Replies with the JSON text `json` under the wire cipher.
  void sendEnciphered(httplib::Response& res, const std::string& json, int status = 200) const;

  Options options_;
  qwd::WireCipher cipher_;
  std::string appVersion_;
  std::unique_ptr<AccountStore> store_;
  MasterRows master_;
  std::unique_ptr<PlayerApi> api_;
  FaultSwitch faults_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex holdMutex_;
  std::condition_variable holdEnd_;
  bool stopping_ = false;
};

}  // namespace devserver
