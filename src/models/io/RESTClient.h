#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "models/io/ClientShell.h"
#include "models/io/JobManager.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// The facade through which the whole client reaches its data sources and the
// game server. Class-level only; everything runs on the event thread and
// every promise settles on a later turn.
class RESTClient {
 public:
  RESTClient() = delete;

  static constexpr const char* NG_ERROR =
      "サーバーからの応答ステータスがNGです。リクエストは正常に処理されませんでした。";
  static constexpr const char* UNKNOWN_DATA_SOURCE = "unknown data source";
  static constexpr const char* EMPTY_ACCOUNT_REPLY = "users/create: the server sent no account";

  // A collection's raw rows (or absent for an empty reply) from the source
  // that `dataSource` of `ModelManager` names. Not queued, no status handling.
  static platform::Promise<platform::Value> Get(std::string_view collectionName, const platform::Value& where = {});

  // Queues a game-server POST behind the others (one at a time, newest
  // first) and handles the status of its reply: absent for an empty reply,
  // the reply otherwise; "NG" fails with NG_ERROR; "UPGRADE" and
  // "MAINTENANCE" open their notice and never settle.
  static platform::Promise<platform::Value> Post(std::string_view path, const platform::Value& payload = {},
                                                 bool disableCookie = false);
  // The job that `Post` queues.
  static platform::Promise<platform::Value> doPost(std::string path, platform::Value payload, bool disableCookie);

  // Told about a POST just before it leaves: its path and its payload
  // exactly as sent, the request key ("r") included.
  using SendWatcher = std::function<void(const std::string& path, const platform::Value& sent)>;
  // While a `WatchSends` lives, every POST that `Post` queues is bound to its
  // watcher (the innermost one when they nest), which hears it as it leaves,
  // even when that is after the scope has ended. Event thread only.
  class WatchSends {
   public:
    explicit WatchSends(SendWatcher watcher);
    ~WatchSends();
    WatchSends(const WatchSends&) = delete;
    WatchSends& operator=(const WatchSends&) = delete;

   private:
    std::shared_ptr<const SendWatcher> previous_;
  };
  // As `Post`, but the request goes with the request key `reqKey` instead of
  // the current one: a request sent before, repeated exactly (the server
  // answers a request it has applied with its first reply). The current key
  // stays current afterwards, since a key in that reply may have been used
  // since.
  static platform::Promise<platform::Value> Repeat(std::string_view path, const platform::Value& payload,
                                                   const std::string& reqKey);

  // Straight to the game server: not queued, no status handling.
  static platform::Promise<platform::Value> Put(std::string_view path, const platform::Value& payload,
                                                const platform::Value& where = {});
  static platform::Promise<platform::Value> Delete(std::string_view path, const platform::Value& where = {});

  // The four calls bound to one collection or path.
  struct Bound {
    std::string name;
    platform::Promise<platform::Value> Get(const platform::Value& where = {}) const;
    platform::Promise<platform::Value> Post(const platform::Value& payload = {}) const;
    platform::Promise<platform::Value> Put(const platform::Value& payload, const platform::Value& where = {}) const;
    platform::Promise<platform::Value> Delete(const platform::Value& where = {}) const;
  };
  static Bound $(std::string_view name);

  // The account calls, all through `Post`.
  struct Users {
    Users() = delete;
    // The reply with its `_id` copied into `username`; an empty reply fails
    // with EMPTY_ACCOUNT_REPLY.
    static platform::Promise<platform::Value> create(const platform::Value& credentials);
    // Sent without the kept cookies; resolves the session record.
    static platform::Promise<platform::Value> login(const platform::Value& credentials);
    static platform::Promise<platform::Value> logout();
    // The user record, or absent for an empty reply. The name is not sent.
    static platform::Promise<platform::Value> me(const platform::Value& username = {});
  };

  // The one request queue, made on first use.
  static JobManager& jobManager();

  // The shell that shows the busy indicator and the notices (none: nothing
  // is shown). Kept until replaced.
  static void setShell(std::shared_ptr<ClientShell> shell);

  // Drops the request queue (a fresh one is made on next use), for a new
  // run of the client inside one process (tests).
  static void resetJobManager();
  // No shell and no request queue, as at process start.
  static void resetClassState();

 private:
  static platform::Promise<platform::Value> handleStatus(const platform::Value& reply);
};

}  // namespace qwd
