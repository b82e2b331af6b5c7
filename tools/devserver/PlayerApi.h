#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "AccountStore.h"
#include "MasterRows.h"
#include "RecordFactory.h"
#include "RequestKeys.h"
#include "platform/core/Value.h"

namespace devserver {

// The player API: accounts and sign-in, the player queries and every
// modifier path, over the store. One request at a time (callers may come
// from several threads).
//
// Request keys: the login reply and every reply to a known account hold a
// fresh "reqKey" with "enableReqKey" true; a key serves one request, and a
// repeat of a call that changes state gets the reply of its first time
// (RequestKeys). A misused key is refused with HTTP 409 and
// {"status": "NG", "error": why}; the refusal of a repeat of a call that
// changes state adds "repeat": "applied" (the server applied that request
// the first time) or "not-applied" (it never did), and leaves it out where
// the server cannot tell.
class PlayerApi {
 public:
  struct Request {
    std::string path;              // after the API base, e.g. "users/me"
    platform::Value payload;       // a record ({} for an empty body)
    std::string session;           // the session cookie's value, or empty
  };
  struct Reply {
    int httpStatus = 200;
    std::string body;        // JSON text
    std::string newSession;  // set on a successful login
    std::string outcome;     // for the call record
  };
  static constexpr const char* kSessionCookie = "qwd_session";

  // `development`: the developer menu's own grants are served (DevGrants).
  PlayerApi(AccountStore& store, const MasterRows& master, bool development = false);

  // Answers one request; the change, the stored reply and the call record
  // are kept together or not at all. A request it cannot serve gets a
  // {"status": …, "error": …} reply and changes nothing.
  Reply handle(const Request& request);

  bool knowsPath(const std::string& path) const;

  // Every call so far, oldest first.
  std::vector<AccountStore::Call> calls();

  // Records a call that never reached `handle`: a request that did not
  // decipher or parse, a fault played instead of the reply, a static GET.
  void record(const std::string& path, const platform::Value& payload, const std::string& outcome);

 private:
  // The reply; its outcome stays empty when the request was served.
  Reply serve(const Request& request, const std::string& account);
  std::string ownReply(const platform::Value& record);
  platform::Value publicRecord(const platform::Value& record) const;
  platform::Value players(const std::vector<platform::Value>& records) const;
  std::string query(const std::string& path, const platform::Value& payload, const std::string& username);

  std::mutex mutex_;
  AccountStore& store_;
  const MasterRows& master_;
  RecordFactory factory_;
  RequestKeys keys_;
  bool development_;
};

}  // namespace devserver
