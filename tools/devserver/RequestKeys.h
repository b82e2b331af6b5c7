#pragma once

#include <string>

#include "AccountStore.h"
#include "platform/core/Value.h"

namespace devserver {

// The request-key rules of the player API. Every reply to a known account
// brings a fresh key ("reqKey" with "enableReqKey" true). A key serves one
// request: its first use binds it to that request's path and payload, and
// a key bound to another request, another account's key, or a key that is
// unknown or has expired is refused. The same request again with its key is
// a repeat: a call that changes state is answered with the reply kept from
// its first time and changes nothing (refused as a duplicate when that reply
// is no longer kept); a read-only query is answered anew. A refused request
// gets no fresh key: its client repeats the request its key was used for, or
// signs in again.
class RequestKeys {
 public:
  explicit RequestKeys(AccountStore& store) : store_(store) {}

  enum class Verdict { Serve, Replay, Refuse };
  struct Decision {
    Verdict verdict = Verdict::Serve;
    std::string account;  // the account the request is made for; empty when none is known
    std::string text;     // Replay: the kept reply; Refuse: why
  };

  // How a request for `path` with `payload` (its JSON text `payloadText`) is
  // answered, given the account of its session (empty when it has none).
  // A request without "r" is served for the session's account.
  Decision check(const std::string& sessionAccount, const platform::Value& payload, const std::string& path,
                 const std::string& payloadText);

  // The reply `body` (JSON) to a served request, with a fresh key for
  // `account`; binds the request's key to it and, for a call that changes
  // state, keeps the reply for repeats. No key is given when `account` is
  // empty or the body is not a record.
  std::string answer(const std::string& account, const platform::Value& payload, const std::string& path,
                     const std::string& payloadText, const std::string& body, int httpStatus);

  // Whether a repeat of `path` is answered from the kept reply (a call that
  // changes state) rather than anew (a read-only query, or an answer that
  // must never be kept).
  static bool replays(const std::string& path);

 private:
  // `body` (JSON) with a fresh key for `account`; unchanged when `account`
  // is empty or the body is not a record.
  std::string withFreshKey(const std::string& account, const std::string& body);

  AccountStore& store_;
};

}  // namespace devserver
