#pragma once

#include <string>

#include "AccountStore.h"
#include "platform/core/Value.h"

namespace devserver {

// The request-key rules of the player API. Every reply to a known account
// brings a fresh key ("reqKey" with "enableReqKey" true). A key serves one
// request: its first use binds it to that request's path and payload, and
// a key bound to another request, another account's key, or a key that is
// unknown or has expired is refused. Once a signed-in player holds keys, a
// call that changes state without one is refused as well. The same request
// again with its key is a repeat: a call that changes state is answered
// with the reply kept from its first time and changes nothing; a read-only
// query is answered anew. A refused request gets no fresh key: its client
// repeats the request its key was used for, or signs in again.
//
// The refusal of a repeat of a call that changes state says whether the
// server applied that request (`Repeat`): applied when the key was spent on
// exactly this request and it changed the player's state (its reply no
// longer kept, or the key expired since); not applied when the key was never
// used, or its request changed nothing. A key the server no longer knows,
// one of another account or one spent on another request says neither: the
// server cannot tell.
class RequestKeys {
 public:
  explicit RequestKeys(AccountStore& store) : store_(store) {}

  enum class Verdict { Serve, Replay, Refuse };
  // What a refusal says of the request it refuses.
  enum class Repeat { Unknown, Applied, NotApplied };
  struct Decision {
    Verdict verdict = Verdict::Serve;
    std::string account;  // the account the request is made for; empty when none is known
    std::string text;     // Replay: the kept reply; Refuse: why
    Repeat repeat = Repeat::Unknown;  // Refuse: whether the request was applied
  };

  // How a request for `path` with `payload` (its JSON text `payloadText`) is
  // answered, given the account of its session (empty when it has none).
  // A request without "r" is served for the session's account when it only
  // reads (or has no session).
  Decision check(const std::string& sessionAccount, const platform::Value& payload, const std::string& path,
                 const std::string& payloadText);

  // The reply `body` (JSON) to a served request, with a fresh key for
  // `account`; binds the request's key to it, noting whether it was
  // `applied`, and, for a call that changes state, keeps the reply for
  // repeats. No key is given when `account` is empty or the body is not a
  // record.
  std::string answer(const std::string& account, const platform::Value& payload, const std::string& path,
                     const std::string& payloadText, const std::string& body, int httpStatus, bool applied);

  // Whether a repeat of `path` is answered from the kept reply (a call that
  // changes state) rather than anew (a read-only query, or an answer that
  // must never be kept).
  static bool replays(const std::string& path);

  // The word a refusal's reply carries under "repeat" ("applied",
  // "not-applied"), or none.
  static const char* word(Repeat repeat);

 private:
  // `body` (JSON) with a fresh key for `account`; unchanged when `account`
  // is empty or the body is not a record.
  std::string withFreshKey(const std::string& account, const std::string& body);

  AccountStore& store_;
};

}  // namespace devserver
