/*
 * Answers player API requests one at a time, each inside one database transaction that covers the
 * change, the stored reply and the call record. `handle` settles which account is calling, then
 * `serve` does the work; an `outcome` still empty on return means the request was served, and that
 * decides whether its writes are kept. Queries go on to `query`, while modifier paths edit a
 * working copy of the caller's record that is saved once the handler returns. The private methods
 * expect `mutex_` to be held already, so they must not call `calls`, `record` or `handle`, which
 * lock it again.
 */
#include "PlayerApi.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "CreateReplay.h"
#include "DevGrants.h"
#include "MailRules.h"
#include "ModifierRules.h"
#include "PremiumCredit.h"
#include "RankingRules.h"
#include "SiegeRules.h"
#include "platform/core/Error.h"

namespace devserver {

using platform::Record;
using platform::Value;

namespace {

// The only fields of a record that player lists show. Others, such as "requested" or
// "plunderedBy", stay out of them, so adding a name here shows that field to other players.
const char* const kPlayerFields[] = {"username", "userNumber", "nickName", "isNpcBool", "position",
                                     "expTotal", "lastDateOfLoggedIn", "cardObjsOwned", "teamsOwned",
                                     "friends", "cardBoxMax", "record", "greetingForOthers",
                                     "totalValueOfMainTeam"};

// Paths answered by `query`, each needing its own branch there. They are not all read-only:
// "messages/send", for one, saves records itself. `serve` looks here before the modifier table.
const std::set<std::string> kQueries = {
    "player/loadByUserIDs",  "player/loadByUserNumbers", "player/loadOthers",           "player/loadRequestables",
    "player/loadUsersOrderedByRank", "player/loadTop3Team", "player/getNumOfParticipants", "player/loadUsersInBar",
    "player/loadFriends",    "player/getWhoPlunderedMe", "users/getKishuhenCode",       "users/moveUserData",
    "users/logout",          "messages",                 "messages/send"};

constexpr const char* kMailbox = MailRules::MAILBOX;

// Built through Value rather than by joining strings, because `why` can hold text from the caller,
// such as an unknown path.
std::string status(const std::string& s, const std::string& why) {
  return Value(Record{{"status", s}, {"error", why}}).toJson();
}

// Takes 12 and "12" alike. Other kinds of value give NAN, which equals nothing, itself included,
// so a comparison with it never matches.
double numberIn(const Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (v.isText()) return platform::textToNumber(v.asText());
  return NAN;
}

// A missing, negative or non-finite number gives `fallback`, and fractions are dropped. With
// fallback 5 and most 50: -1 gives 5, 7.9 gives 7, 80 gives 50.
size_t count(const Value& payload, const char* key, size_t fallback, size_t most) {
  double n = numberIn(payload[key]);
  if (!std::isfinite(n) || n < 0) return fallback;
  return std::min(static_cast<size_t>(n), most);
}

}  // namespace

PlayerApi::PlayerApi(AccountStore& store, const MasterRows& master, bool development)
    : store_(store), master_(master), factory_(master), keys_(store), development_(development) {
  if (store_.isEmpty()) {
    // One transaction for the whole seed: a half-filled store would no longer count as empty, and
    // the next start would skip the rest.
    Database::Transaction t(store_.db());
    for (const auto& p : factory_.population()) store_.seed(p);
    store_.addCoupon("WELCOME2014", 5);
    store_.addCoupon("DEVSERVER", 10);
    t.commit();
  }
}

// Takes no lock, as `handle` calls it with `mutex_` held. `serve` relies on it: a path that passes
// here and is neither one of the three named ones nor a query has a handler in the modifier table.
bool PlayerApi::knowsPath(const std::string& path) const {
  return path == "users/create" || path == "users/login" || path == "users/me" || kQueries.count(path) ||
         ModifierRules::find(path);
}

// The account is left empty, since no caller was worked out for such a call.
void PlayerApi::record(const std::string& path, const Value& payload, const std::string& outcome) {
  std::lock_guard lock(mutex_);
  store_.recordCall({path, "", payload, outcome});
}

std::vector<AccountStore::Call> PlayerApi::calls() {
  std::lock_guard lock(mutex_);
  return store_.calls();
}

// A listed field that the record lacks is left out of the reply, not sent as an empty value.
Value PlayerApi::publicRecord(const Value& record) const {
  Record out;
  for (const char* key : kPlayerFields)
    if (!record[key].isAbsent()) out.set(key, record[key]);
  return out;
}

Value PlayerApi::players(const std::vector<Value>& records) const {
  Value::List list;
  for (const auto& r : records) list.push_back(publicRecord(r));
  return Record{{"list", std::move(list)}};
}

// Works on a copy, so the mailbox and the siege entry stay in the stored record. Ranks are worked
// out from the store for the reply, so a changed record has to be saved before this is called.
std::string PlayerApi::ownReply(const Value& record) {
  Value reply = record;
  if (reply.isRecord()) {
    Record own = reply.asRecord();
    own.erase(kMailbox);
    own.erase(SiegeRules::kSiegeKey);
    reply = Value(std::move(own));
  }
  RankingRules::addOwnRanks(reply, store_.all());
  return reply.toJson();
}

PlayerApi::Reply PlayerApi::handle(const Request& request) {
  std::lock_guard lock(mutex_);
  // Opened before the key check, so that whatever the check, the request and the answer write is
  // committed together at the end.
  Database::Transaction transaction(store_.db());
  // Both `keys_.check` and `keys_.answer` get this one text, so they see the request in the same
  // form.
  const std::string payloadText = request.payload.toJson();
  // Creating an account and signing in name their account themselves and
  // bring the first key, and a path the API does not have is answered as
  // such; every other call goes by the request-key rules.
  RequestKeys::Decision decision;
  // Tells a session that was sent but leads to no account from no session at all. The first is
  // refused with 401; the second goes on to the key check with an empty account name.
  bool sessionGone = false;
  if (request.path != "users/create" && request.path != "users/login" && knowsPath(request.path)) {
    std::string sessionAccount;
    if (!request.session.empty()) sessionAccount = store_.accountOfSession(request.session).value_or("");
    sessionGone = !request.session.empty() && sessionAccount.empty();
    if (!sessionGone) decision = keys_.check(sessionAccount, request.payload, request.path, payloadText);
  }
  const std::string& account = decision.account;

  Reply reply;
  if (sessionGone) {
    // An expired or unknown session never falls back on the key.
    reply = Reply{401, status("NG", "unknown or expired session: sign in again"), "", "unknown or expired session"};
  } else if (decision.verdict == RequestKeys::Verdict::Replay) {
    // The reply text comes from the key decision and `serve` is not called, so a repeated request
    // does not apply its change twice.
    reply.body = decision.text;
    reply.outcome = "replayed";
  } else if (decision.verdict == RequestKeys::Verdict::Refuse) {
    // No fresh key: the client must repeat the request its key was used
    // for, or sign in again.
    Value body = Record{{"status", "NG"}, {"error", decision.text}};
    if (const char* repeat = RequestKeys::word(decision.repeat)) body.set("repeat", repeat);
    reply = Reply{409, body.toJson(), "", "NG: " + decision.text};
  } else {
    // A purchase proof belongs to the first account that presents it, also
    // when its credit is then refused.
    if (!account.empty() && request.path == PremiumCredit::PATH)
      PremiumCredit::notePresented(store_, account, request.payload);
    // A refused request leaves nothing behind but its reply and its record.
    store_.db().exec("SAVEPOINT change");
    // The savepoint starts after the purchase proof is noted, so the rollback below undoes what
    // `serve` wrote but leaves that note in place.
    try {
      reply = serve(request, account);
    } catch (const Refusal& r) {
      // A Refusal is an answer within the API, so it goes out as HTTP 200 with the reason in the
      // body. It does not derive from std::exception and needs its own catch; other exceptions
      // become 400.
      reply = Reply{200, status(r.status, r.why), "", r.status + ": " + r.why};
    } catch (const std::exception& e) {
      reply = Reply{400, status("NG", std::string("bad request: ") + e.what()), "",
                    std::string("bad request: ") + e.what()};
    }
    // `serve` can also return without throwing and still not count as applied: it fills `outcome`
    // for an unknown path, a missing account and a repeated "users/create".
    const bool applied = reply.outcome.empty();
    if (applied) {
      reply.outcome = "ok";
    } else {
      store_.db().exec("ROLLBACK TO change");
    }
    // Rolling back to a savepoint undoes the writes but leaves the savepoint open, so it is
    // released on both ways through.
    store_.db().exec("RELEASE change");
    // Runs after the savepoint is closed, so what is stored here for the request key survives even
    // when the change was rolled back.
    reply.body =
        keys_.answer(account, request.payload, request.path, payloadText, reply.body, reply.httpStatus, applied);
  }
  store_.recordCall({request.path, account, request.payload, reply.outcome});
  transaction.commit();
  return reply;
}

// The order of the branches matters. Creating and signing in come first because they have no
// account yet, and the path is tested before the account so that an unknown path gets 404 rather
// than 401.
PlayerApi::Reply PlayerApi::serve(const Request& request, const std::string& account) {
  const std::string& path = request.path;
  const Value& payload = request.payload;
  Reply reply;

  if (path == "users/create") {
    const Value& password = payload["password"];
    if (!password.isText() || password.asText().empty() || password.asText().size() > 100)
      throw Refusal{"NG", "a password is 1 to 100 characters"};
    const long long now = AccountStore::now();
    // The request carries no account name, so a repeat is recognised by password and time. A
    // remembered account that no longer loads is replaced by a new one.
    auto made = CreateReplay::accountFor(store_, password.asText(), now);
    if (made && store_.load(*made)) {
      reply.outcome = "replayed";
    } else {
      made = store_.create(password.asText(), factory_.newAccount());
      CreateReplay::remember(store_, *made, now);
    }
    Value created = *store_.load(*made);
    // Set on the reply's copy only; the stored record is not saved again.
    created.set("_id", *made);
    reply.body = created.toJson();
    return reply;
  }
  if (path == "users/login") {
    const Value& user = payload["user"];
    const Value& login = user["login"];
    const Value& password = user["password"];
    // Both causes share one message, so the reply does not tell whether the account exists.
    if (!login.isText() || !password.isText() || !store_.checkPassword(login.asText(), password.asText()))
      throw Refusal{"NG", "unknown account or wrong password"};
    Value record = *store_.load(login.asText());
    record.set("lastDateOfLoggedIn", RecordFactory::now());
    // A missing counter reads as 0, so the first login stores 1.
    record.set("numLoggedInTotal", record["numLoggedInTotal"].numberOr(0) + 1);
    store_.save(login.asText(), record);
    reply.newSession = store_.openSession(login.asText());
    CreateReplay::signedIn(store_, login.asText());
    reply.body = Value(Record{{"username", login.asText()},
                              {"reqKey", store_.issueReqKey(login.asText())},
                              {"enableReqKey", true}})
                     .toJson();
    return reply;
  }

  if (!knowsPath(path)) {
    // Filled in by hand instead of thrown, because a Refusal carries no HTTP status.
    reply.httpStatus = 404;
    reply.body = status("NG", "unknown path: " + path);
    reply.outcome = "unknown path";
    return reply;
  }
  if (account.empty()) {
    reply.httpStatus = 401;
    reply.body = status("NG", "unknown account: sign in first");
    reply.outcome = "unknown account";
    return reply;
  }
  auto loaded = store_.load(account);
  if (!loaded) throw Refusal{"NG", "unknown account"};

  if (path == "users/me") {
    reply.body = ownReply(*loaded);
    return reply;
  }
  if (kQueries.count(path)) {
    // Closed here because `query` does not receive the session; its own branch only returns an
    // empty record.
    if (path == "users/logout") store_.closeSession(request.session);
    reply.body = query(path, payload, account);
    return reply;
  }

  // A working copy that `change` refers to. Handlers must change the caller through `me`: anything
  // they save for this account through the store is overwritten by the save below.
  Value me = *loaded;
  ModifierRules::Change change{account, me, payload, store_, master_, factory_};
  DevGrants::check(path, change, development_);
  SiegeRules::check(path, change);
  // Both checks have run by now and may have thrown. When DevGrants::serve returns false the
  // table's handler runs; `find` cannot be null here, since `knowsPath` passed and the other kinds
  // of path have returned.
  if (!DevGrants::serve(path, change, development_)) (*ModifierRules::find(path))(change);
  store_.save(account, me);
  reply.body = ownReply(me);
  return reply;
}

std::string PlayerApi::query(const std::string& path, const Value& payload, const std::string& username) {
  const Value me = *store_.load(username);
  std::vector<Value> others;
  for (auto& r : store_.all())
    if (r["username"].textOr("") != username) others.push_back(std::move(r));
  // Looks only at the caller's own list: a player who lists the caller, but is not listed in
  // return, is no friend here.
  auto isFriend = [&](const Value& r) {
    for (const Value& f : me["friends"].isList() ? me["friends"].asList() : Value::List{})
      if (f["username"] == r["username"]) return true;
    return false;
  };
  std::vector<Value> picked;

  if (path == "users/logout") return Value(Record{}).toJson();
  if (path == "messages") {
    Value::List box;
    if (me[kMailbox].isList())
      for (const Value& mail : me[kMailbox].asList()) box.push_back(MailRules::shown(mail));
    return Value(Record{{"list", Value(std::move(box))}}).toJson();
  }
  if (path == "messages/send") {
    const Value& to = payload["recipientIDs"];
    MailRules::checkRecipients(to);
    Value::List sent;
    // Gathers the friend requests of this one message, so the check for the second recipient
    // already sees the request made to the first. It is saved once, after the loop. If a later
    // recipient is refused, mails already saved for earlier ones are undone by the rollback in
    // `handle`.
    Value sender = me;
    bool asked = false;
    for (const Value& id : to.asList()) {
      auto recipient = store_.load(id.asText());
      if (!recipient) throw Refusal{"NG", "unknown recipient: " + id.asText()};
      MailRules::checkSend(username, sender, payload, *recipient, master_);
      if (payload["isRequestForMakingRelationBool"].truthy()) {
        Value requested = sender["requested"].isList() ? sender["requested"] : Value(Value::List{});
        requested.push(id);
        sender.set("requested", requested);
        asked = true;
      }
      Value box = (*recipient)[kMailbox].isList() ? (*recipient)[kMailbox] : Value(Value::List{});
      // The ID is numbered from the box size: for recipient "u7" with two mails in the box it is
      // "m-u7-3".
      Value mail(Record{{"messageID", "m-" + id.asText() + "-" + std::to_string(box.asList().size() + 1)},
                        {"sender_id", username},
                        {"recipient_id", id.asText()},
                        {"senderNickname", me["nickName"]},
                        {"dateStr", RecordFactory::now()},
                        {"isRequestForMakingRelationBool", payload["isRequestForMakingRelationBool"].truthy() ? 1 : 0},
                        {"subject", payload["subject"]},
                        {"body", payload["body"]}});
      box.push(mail);
      recipient->set(kMailbox, box);
      store_.save(id.asText(), *recipient);
      sent.push_back(mail["messageID"]);
    }
    if (asked) store_.save(username, sender);
    return Value(Record{{"sent", Value(std::move(sent))}}).toJson();
  }
  if (path == "users/getKishuhenCode") return Value(Record{{"code", store_.issueMoveCode(username)}}).toJson();
  if (path == "users/moveUserData") {
    double number = numberIn(payload["userNumber"]);
    const Value& code = payload["kishuhenCode"];
    if (!std::isfinite(number) || !code.isText()) throw Refusal{"NG", "userNumber and kishuhenCode are required"};
    // A code that cannot be redeemed is refused before any password is copied. The reply names the
    // account the code led to.
    auto moved = store_.redeemMoveCode(static_cast<long long>(number), code.asText());
    if (!moved) throw Refusal{"NG", "the code is wrong or has expired"};
    store_.copyPassword(username, *moved);
    return Value(Record{{"username", *moved}}).toJson();
  }
  if (path == "player/loadByUserIDs" || path == "player/loadByUserNumbers") {
    const bool byId = path == "player/loadByUserIDs";
    const Value& wanted = payload[byId ? "userIDs" : "userNumbers"];
    if (!wanted.isList()) throw Refusal{"NG", byId ? "userIDs must be a list" : "userNumbers must be a list"};
    // Searches all players, the caller included. The reply follows the order of the request: with
    // only player 3 known, [3, 99, 3] gives that player twice and nothing for 99.
    std::vector<Value> everyone = store_.all();
    for (const Value& w : wanted.asList())
      for (const Value& r : everyone)
        if (byId ? r["username"] == w : numberIn(r["userNumber"]) == numberIn(w)) picked.push_back(r);
    return players(picked).toJson();
  }
  if (path == "player/loadOthers") return players(others).toJson();
  if (path == "player/loadRequestables") {
    size_t n = count(payload, "numOfUsers", 5, 50);
    // Friends come first, and each group keeps its store order. With n = 5, two friends and ten
    // others, none of them NPCs, the reply is both friends and the first three others. NPCs are
    // skipped without using up a place.
    std::stable_partition(others.begin(), others.end(), isFriend);
    for (const auto& r : others)
      if (picked.size() < n && !r["isNpcBool"].truthy()) picked.push_back(r);
    return players(picked).toJson();
  }
  if (path == "player/loadFriends") {
    for (const auto& r : others)
      if (isFriend(r)) picked.push_back(r);
    return players(picked).toJson();
  }
  if (path == "player/loadUsersInBar") {
    std::string placeSID = me["position"]["placeSID"].textOr("");
    // Both ends of the level range count as inside. A missing placeSID reads as empty text on
    // either side, so players without a place match each other.
    auto [low, high] = master_.barLevels(placeSID);
    for (const auto& r : others) {
      int level = master_.level(r["expTotal"].numberOr(0));
      if (r["position"]["placeSID"].textOr("") == placeSID && level >= low && level <= high) picked.push_back(r);
    }
    return players(picked).toJson();
  }
  if (path == "player/loadTop3Team") {
    std::vector<Value> everyone = store_.all();
    // The stable sort keeps store order between equal totals, and a missing total counts as 0. The
    // caller can appear in this list.
    std::stable_sort(everyone.begin(), everyone.end(), [](const Value& a, const Value& b) {
      return a["totalValueOfMainTeam"].numberOr(0) > b["totalValueOfMainTeam"].numberOr(0);
    });
    // Shortens only: resizing a smaller list to 3 would add empty records.
    if (everyone.size() > 3) everyone.resize(3);
    return players(everyone).toJson();
  }
  if (path == "player/getNumOfParticipants" || path == "player/loadUsersOrderedByRank") {
    const Value& category = payload["category"];
    // A prefix test: rfind from position 0 can match only at the start of the text.
    if (!category.isText() || category.asText().rfind("training", 0) != 0) throw Refusal{"NG", "unknown category"};
    // The number of participants is always taken by "Score"; a "key" in the payload matters only
    // for the ordered list.
    const std::string byKey = path == "player/getNumOfParticipants" ? "Score" : payload["key"].textOr("Score");
    const auto ranked = RankingRules::ranked(store_.all(), category.asText(), byKey);
    if (path == "player/getNumOfParticipants")
      return Value(Record{{"numOfParticipants", static_cast<double>(ranked.size())}}).toJson();
    // Missing numbers arrive as NAN, not 0, so `window` can tell "not given" from a real zero.
    picked = RankingRules::window(ranked, category.asText(), byKey, numberIn(payload["from"]),
                                  numberIn(payload["quantity"]), numberIn(payload["page"]), numberIn(payload["perPage"]));
    return players(picked).toJson();
  }
  if (path == "player/getWhoPlunderedMe") {
    const Value& place = payload["placeSID"];
    if (!place.isText()) throw Refusal{"NG", "placeSID must be a text"};
    // Holds one username per place, so the reply has at most one player. It is an empty list when
    // nobody is noted or that account no longer loads.
    const Value& robber = me["plunderedBy"][place.asText()];
    if (robber.isText())
      if (auto r = store_.load(robber.asText())) picked.push_back(*r);
    return players(picked).toJson();
  }
  // Reached when a path is in kQueries but has no branch above.
  throw Refusal{"NG", "unknown path: " + path};
}

}  // namespace devserver
