#include "RequestKeys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

// The stand-in on a clock the test moves, with small bounds.
class RequestKeysTest : public DevServerFixture {
 protected:
  std::atomic<long long> now{1'900'000'000};

  void SetUp() override {}
  void startWith(AccountStore::Limits limits) {
    limits.clock = [this] { return now.load(); };
    start(300, true, std::move(limits));
  }
  size_t outcomes(const std::string& path, const std::string& outcome) {
    size_t n = 0;
    for (const auto& c : server->calls()) n += c.path == path && c.outcome == outcome;
    return n;
  }
};

// A read-only query repeated with its key is answered anew, never from what
// an earlier answer held.
TEST_F(RequestKeysTest, AQueryRepeatedWithItsKeyIsAnsweredAnew) {
  startWith({});
  Account a = signUp(), b = signUp();
  struct Case {
    const char* path;
    std::function<void()> change;  // what happens between the query and its repeat
    std::function<double(const Value&)> seen;
    double before, after;
  };
  const Case cases[] = {
      {"player/loadFriends", [&] { call(a, "friend/makeRelationBetween", Record{{"username", "player-ken"}}); },
       [](const Value& r) { return static_cast<double>(r["list"].size()); }, 0, 1},
      {"users/me", [&] { call(a, "money/acquire", Record{{"num", 10}}); },
       [](const Value& r) { return r["money"].numberOr(-1); }, 0, 10},
      {"messages",
       [&] {
         call(b, "messages/send",
              Record{{"recipientIDs", Value::List{a.username}}, {"subject", "やあ"}, {"body", "元気？"},
                     {"isRequestForMakingRelationBool", false}});
       },
       [](const Value& r) { return static_cast<double>(r["list"].size()); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Value query = Record{{"r", a.reqKey}};
    Answer first = post(c.path, query, a.session);
    EXPECT_EQ(c.seen(first.body), c.before);
    a.reqKey = first.body["reqKey"].asText();
    c.change();
    Answer repeat = post(c.path, query, a.session);
    EXPECT_EQ(repeat.status, 200);
    EXPECT_EQ(c.seen(repeat.body), c.after);
    EXPECT_NE(repeat.body["reqKey"], first.body["reqKey"]) << "answered anew, with a key of its own";
    EXPECT_EQ(outcomes(c.path, "replayed"), 0u);
  }
}

// Two identical sends with one key deliver one mail and answer alike; the
// same message sent again with the next key is a second mail.
TEST_F(RequestKeysTest, ASendRepeatedWithItsKeyDeliversOneMail) {
  startWith({});
  Account a = signUp(), b = signUp();
  Value send = Record{{"recipientIDs", Value::List{b.username}},
                      {"subject", "こんにちは"},
                      {"body", "よろしく"},
                      {"isRequestForMakingRelationBool", false},
                      {"r", a.reqKey}};
  Answer first = post("messages/send", send, a.session);
  Answer repeat = post("messages/send", send, a.session);
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.body["sent"].size(), 1u);
  EXPECT_EQ(repeat.body, first.body);
  EXPECT_EQ(call(b, "messages").body["list"].size(), 1u);
  EXPECT_EQ(outcomes("messages/send", "ok"), 1u);
  EXPECT_EQ(outcomes("messages/send", "replayed"), 1u);

  send.set("r", first.body["reqKey"]);
  EXPECT_EQ(post("messages/send", send, a.session).body["sent"].size(), 1u);
  EXPECT_EQ(call(b, "messages").body["list"].size(), 2u);
}

// Keys live a while from their issue, sessions a while from the sign-in; a
// refused key brings no other, a sign-in does.
TEST_F(RequestKeysTest, KeysAndSessionsExpire) {
  AccountStore::Limits limits;
  limits.sessionSeconds = 120;
  limits.reqKeySeconds = 50;
  startWith(limits);
  const long long t0 = now;
  Account a = signUp();
  now = t0 + 49;
  EXPECT_EQ(call(a, "money/acquire", Record{{"num", 10}}).body["money"], Value(10)) << "a key of 49 s serves";
  now = t0 + 99;
  Answer stale = call(a, "money/acquire", Record{{"num", 10}});
  EXPECT_EQ(stale.status, 409) << "a key of 50 s has expired";
  EXPECT_EQ(stale.body["status"], Value("NG"));
  EXPECT_TRUE(stale.body["reqKey"].isAbsent());
  EXPECT_EQ(call(a, "users/me").status, 409) << "the key stays refused";

  now = t0 + 100;
  signIn(a);
  EXPECT_EQ(me(a)["money"], Value(10));
  now = t0 + 149;
  EXPECT_EQ(me(a)["money"], Value(10));
  now = t0 + 198;
  EXPECT_EQ(me(a)["money"], Value(10));
  now = t0 + 220;
  Answer signedOut = call(a, "users/me");
  EXPECT_EQ(signedOut.status, 401) << "a session of 120 s has expired, its key living";
  EXPECT_TRUE(signedOut.body["reqKey"].isAbsent());
  signIn(a);
  EXPECT_EQ(me(a)["money"], Value(10));
}

// The kept replies, the keys and the call record keep their newest rows; a
// repeat whose reply has gone is refused, never served twice.
TEST_F(RequestKeysTest, TheKeptTablesAreBoundedOldestFirst) {
  AccountStore::Limits limits;
  limits.maxReplies = 2;
  limits.maxReqKeys = 4;
  limits.maxCalls = 10;
  startWith(limits);
  Account a = signUp();
  std::vector<Value> acquired;
  for (int i = 1; i <= 3; ++i) {
    acquired.push_back(Record{{"num", i}, {"r", a.reqKey}});
    Answer answer = post("money/acquire", acquired.back(), a.session);
    ASSERT_EQ(answer.body["money"], Value(i * (i + 1) / 2));
    a.reqKey = answer.body["reqKey"].asText();
  }
  Answer gone = post("money/acquire", acquired[0], a.session);
  EXPECT_EQ(gone.status, 409) << "the oldest reply went out";
  EXPECT_EQ(post("money/acquire", acquired[2], a.session).body["money"], Value(6)) << "the newest is replayed";
  EXPECT_EQ(me(a)["money"], Value(6));

  // Four keys live at most: the earliest of five unused ones is gone.
  std::vector<std::string> keys;
  for (int i = 0; i < 5; ++i) {
    Answer answer = call(a, "users/me");
    keys.push_back(answer.body["reqKey"].asText());
  }
  EXPECT_EQ(post("users/me", Record{{"r", keys[0]}}, a.session).status, 409);
  EXPECT_EQ(post("users/me", Record{{"r", keys[4]}}, a.session).status, 200);

  const auto calls = server->calls();
  ASSERT_EQ(calls.size(), 10u);
  EXPECT_EQ(calls.back().path, "users/me");
  EXPECT_EQ(calls.back().outcome, "ok");
}

// A repeat of a change says which it is, whatever became of its first reply:
// a key spent on exactly this request that changed the player means applied
// (its reply pushed out, or the key expired since), a key never used or
// spent on a request that changed nothing means not applied; where the
// server no longer knows the key, or the key is another request's or another
// account's, it says neither. Nothing is applied again.
TEST_F(RequestKeysTest, ARepeatWhoseReplyHasGoneSaysWhetherItWasApplied) {
  AccountStore::Limits limits;
  limits.maxReplies = 3;
  limits.reqKeySeconds = 100;
  limits.reqKeyMarkSeconds = 1000;
  startWith(limits);
  const long long t0 = now;
  Account a = signUp(), other = signUp();
  call(a, "money/acquire", Record{{"num", 1000}});

  // A request with the key it went with, as the client keeps it to repeat.
  struct Sent {
    std::string path;
    Value payload;
  };
  const auto send = [&](const std::string& path, Record payload) {
    payload.set("r", a.reqKey);
    Answer first = post(path, payload, a.session);
    a.reqKey = first.body["reqKey"].asText();
    return Sent{path, payload};
  };
  const auto lost = [&](const std::string& path, Record payload) {
    // The server issued the key; the request never arrived.
    payload.set("r", a.reqKey);
    signIn(a);
    return Sent{path, payload};
  };
  const Sent applied = send("money/acquire", Record{{"num", 7}});
  const Sent refused = send("money/consume", Record{{"num", 999999}});
  const Sent neverArrived = lost("money/acquire", Record{{"num", 11}});
  // Other accounts' changes push the kept replies out.
  for (int i = 0; i < 4; ++i) call(other, "money/acquire", Record{{"num", 1}});
  Value otherRequest = applied.payload;
  otherRequest.set("num", 8);
  const Sent spentOnAnother{"money/acquire", otherRequest};
  const Sent foreign{"money/acquire", Record{{"num", 1}, {"r", other.reqKey}}};

  struct Case {
    const char* name;
    const Sent& sent;
    long long at;        // seconds after the start
    const char* repeat;  // "" when the refusal says neither
  };
  const Case cases[] = {
      {"applied, its reply pushed out", applied, 10, "applied"},
      {"refused, its reply pushed out", refused, 10, "not-applied"},
      {"its key spent on another request", spentOnAnother, 10, ""},
      {"another account's key", foreign, 10, ""},
      {"applied, the key expired", applied, 200, "applied"},
      {"never arrived, the key expired", neverArrived, 200, "not-applied"},
      {"applied, the key's mark gone", applied, 2000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now = t0 + c.at;
    signIn(other);  // a key issued: the marks that have outlived theirs go
    Answer repeat = post(c.sent.path, c.sent.payload, a.session);
    EXPECT_EQ(repeat.status, 409);
    EXPECT_EQ(repeat.body["status"], Value("NG"));
    EXPECT_EQ(repeat.body["repeat"].textOr(""), std::string(c.repeat)) << repeat.body.toJson();
    EXPECT_TRUE(repeat.body["reqKey"].isAbsent());
  }
  signIn(a);
  EXPECT_EQ(me(a)["money"], Value(1007)) << "each change applied once";
}

// A signed-in player's change without a key is refused and changes nothing;
// a query without one is answered, and so is a stranger (who gets no
// account's data).
TEST_F(RequestKeysTest, AChangeWithoutItsKeyIsRefused) {
  startWith({});
  Account a = signUp();
  for (int i = 0; i < 2; ++i) {
    Answer keyless = post("money/acquire", Record{{"num", 5}}, a.session);
    EXPECT_EQ(keyless.status, 409);
    EXPECT_EQ(keyless.body["status"], Value("NG"));
    EXPECT_TRUE(keyless.body["repeat"].isAbsent());
  }
  EXPECT_EQ(post("messages/send", Record{{"recipientIDs", Value::List{a.username}}, {"subject", "a"}, {"body", "b"},
                                        {"isRequestForMakingRelationBool", false}},
                 a.session)
                .status,
            409);
  Answer query = post("users/me", Record{}, a.session);
  EXPECT_EQ(query.status, 200);
  EXPECT_EQ(query.body["money"], Value(0)) << "nothing was added";
  EXPECT_EQ(post("money/acquire", Record{{"num", 5}}).status, 401) << "a stranger is no account";
}

}  // namespace
}  // namespace devserver::testing
