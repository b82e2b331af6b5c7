#include "RequestKeys.h"

#include <set>

namespace devserver {

using platform::Value;

namespace {

// Answered anew on every repeat: the queries that only read, the sign-out
// (repeating it changes nothing more) and the device-change code, which no
// reply may keep.
const std::set<std::string> kAnsweredAnew = {
    "users/me",
    "users/logout",
    "users/getKishuhenCode",
    "messages",
    "player/loadByUserIDs",
    "player/loadByUserNumbers",
    "player/loadOthers",
    "player/loadRequestables",
    "player/loadUsersOrderedByRank",
    "player/loadTop3Team",
    "player/getNumOfParticipants",
    "player/loadUsersInBar",
    "player/loadFriends",
    "player/getWhoPlunderedMe",
};

RequestKeys::Decision refuse(std::string account, std::string why,
                             RequestKeys::Repeat repeat = RequestKeys::Repeat::Unknown) {
  return {RequestKeys::Verdict::Refuse, std::move(account), std::move(why), repeat};
}

}  // namespace

bool RequestKeys::replays(const std::string& path) { return kAnsweredAnew.count(path) == 0; }

const char* RequestKeys::word(Repeat repeat) {
  switch (repeat) {
    case Repeat::Applied:
      return "applied";
    case Repeat::NotApplied:
      return "not-applied";
    case Repeat::Unknown:
      break;
  }
  return nullptr;
}

RequestKeys::Decision RequestKeys::check(const std::string& sessionAccount, const Value& payload,
                                         const std::string& path, const std::string& payloadText) {
  const Value& r = payload["r"];
  if (r.isAbsent()) {
    // Every reply to a signed-in player brings a key: a change sent without
    // one could never be told from its own repeat.
    if (!sessionAccount.empty() && replays(path))
      return refuse(sessionAccount, "a call that changes state must carry its request key");
    return {Verdict::Serve, sessionAccount, {}};
  }
  if (!r.isText()) return refuse(sessionAccount, "the request key must be a text");
  auto key = store_.reqKey(r.asText());
  if (!key) {
    // Without a session nobody is known: the request is served as a stranger's.
    if (sessionAccount.empty()) return {Verdict::Serve, {}, {}};
    return refuse(sessionAccount, "unknown request key");
  }
  if (!sessionAccount.empty() && key->username != sessionAccount)
    return refuse(sessionAccount, "the request key belongs to another account");
  const bool changes = replays(path);
  if (!key->used) {
    if (key->expired)
      return refuse(key->username, "expired request key", changes ? Repeat::NotApplied : Repeat::Unknown);
    return {Verdict::Serve, key->username, {}};
  }
  if (key->path != path || key->payload != payloadText)
    return refuse(key->username, "the request key was used by another request");
  if (!changes) {
    if (key->expired) return refuse(key->username, "expired request key");
    return {Verdict::Serve, key->username, {}};
  }
  if (auto kept = store_.storedReply(r.asText())) return {Verdict::Replay, key->username, *kept};
  // The first answer has gone: the repeat changes nothing, and says whether
  // the first time did.
  return refuse(key->username, "a repeated request whose reply is no longer kept",
                key->applied ? Repeat::Applied : Repeat::NotApplied);
}

std::string RequestKeys::answer(const std::string& account, const Value& payload, const std::string& path,
                                const std::string& payloadText, const std::string& body, int httpStatus,
                                bool applied) {
  if (account.empty()) return body;
  const Value& r = payload["r"];
  if (r.isText()) store_.useReqKey(r.asText(), path, payloadText, applied);
  std::string text = withFreshKey(account, body);
  if (r.isText() && httpStatus == 200 && replays(path)) store_.storeReply(r.asText(), text);
  return text;
}

std::string RequestKeys::withFreshKey(const std::string& account, const std::string& body) {
  if (account.empty()) return body;
  Value reply = Value::fromJson(body);
  if (!reply.isRecord()) return body;
  reply.set("reqKey", store_.issueReqKey(account));
  reply.set("enableReqKey", true);
  return reply.toJson();
}

}  // namespace devserver
