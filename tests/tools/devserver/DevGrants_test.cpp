/*
 * Runs the developer menu's requests against a server started in either mode. A shared table gives
 * each request's path, its payload and, where the player's state shows it, a test for its effect;
 * one test expects the whole table refused, the other expects it served. The last test follows a
 * friendship outside development mode through request, acceptance, removal and renewed request,
 * using two accounts.
 */
#include "DevGrants.h"

#include <gtest/gtest.h>

#include <functional>

#include "DevServerFixture.h"
#include "MailRules.h"

namespace devserver::testing {
namespace {

using platform::Record;
using platform::Value;

// The state of one route or place of the player's situation.
Value stateOf(const Value& me, const char* listKey, const char* idKey, const char* id) {
  // A missing or malformed list counts as empty. The conditional yields a list by value, which the
  // loop keeps alive while it runs.
  for (const Value& area : me["situation"]["areas"].isList() ? me["situation"]["areas"].asList() : Value::List{})
    for (const Value& s : area[listKey].isList() ? area[listKey].asList() : Value::List{})
      if (s[idKey] == Value(id)) return s;
  // Nothing found gives a default Value, not a failure; the caller's comparison decides.
  return Value();
}

// The developer menu's own grants against the stand-in started without and
// with its development mode.
class DevGrantsTest : public DevServerFixture {
 protected:
  // Left empty because each test calls start itself, with the mode it needs.
  void SetUp() override {}

  // `payload` is a function because some requests need an id read from the account at that moment.
  // `granted` is null when the player's state cannot show the effect, so it must be tested before
  // it is called.
  struct Grant {
    const char* path;
    std::function<Value(Account&)> payload;
    std::function<bool(const Value& me)> granted;
  };

  // The index is typed as size_t because a plain 0 also converts to a null string pointer, which
  // could make the choice between index and key ambiguous.
  Value leaderID(Account& a) { return me(a)["cardObjsOwned"][size_t{0}]["cardOwnedID"]; }

  // Each grant only the menu makes, as it sends it.
  std::vector<Grant> grants() {
    // The table outlives this call, so the entries below copy this lambda with [=]; a reference to
    // it would dangle. Those that capture `this` must not outlive the fixture.
    auto firstCard = [](const Value& me) { return me["cardObjsOwned"][size_t{0}]; };
    return {
        {"card/giveExp", [this](Account& a) { return Value(Record{{"cardOwnedID", leaderID(a)}, {"expToGive", 500}}); },
         [=](const Value& me) { return firstCard(me)["expTotal"].numberOr(0) >= 500; }},
        {"card/addTrustPoint",
         [this](Account& a) { return Value(Record{{"cardOwnedID", leaderID(a)}, {"pointsToAdd", 100}}); },
         [=](const Value& me) { return firstCard(me)["trustPoint"].numberOr(0) >= 100; }},
        // Every route of a new account is open already: only the answer shows.
        {"story/openRoute", [](Account&) { return Value(Record{{"routeSID", "A1_R2"}}); }, nullptr},
        {"story/setMissionNum", [](Account&) { return Value(Record{{"placeSID", "A1_P1"}, {"missionNum", 2}}); },
         [](const Value& me) { return stateOf(me, "places", "placeSID", "A1_P1")["missionNum"] == Value(2); }},
        {"friend/makeRelationBetween", [](Account&) { return Value(Record{{"username", "player-mio"}}); },
         [](const Value& me) { return me["friends"].size() == 1; }},
    };
  }
};

// The state is read before and after each request: the first check proves that the effect was not
// there already, without which the second would say little.
TEST_F(DevGrantsTest, OutsideDevelopmentModeEachIsRefusedAndChangesNothing) {
  start(300, false);
  Account a = signUp();
  for (const Grant& g : grants()) {
    SCOPED_TRACE(g.path);
    if (g.granted) {
      ASSERT_FALSE(g.granted(me(a)));
    }
    Answer answer = call(a, g.path, g.payload(a));
    EXPECT_EQ(answer.body["status"], Value("NG"));
    const std::string why = answer.body["error"].textOr("");
    // Two refusals are accepted because the friendship request is also open to ordinary play and
    // fails there for want of a friend request, not because of the mode.
    EXPECT_TRUE(why == DevGrants::DEVELOPMENT_ONLY || why == DevGrants::NOT_ASKED) << why;
    if (g.granted) {
      EXPECT_FALSE(g.granted(me(a)));
    }
  }
  // A total of 10 after acquiring 10 also shows that none of the refused requests gave money.
  EXPECT_EQ(call(a, "money/acquire", Record{{"num", 10}}).body["money"], Value(10))
      << "a grant ordinary play also makes stays served";
  EXPECT_TRUE(server->settings()["debugMode"].isAbsent());
}

TEST_F(DevGrantsTest, InDevelopmentModeEachIsServed) {
  start(300, true);
  Account a = signUp();
  for (const Grant& g : grants()) {
    SCOPED_TRACE(g.path);
    Answer answer = call(a, g.path, g.payload(a));
    // A served answer carries no status at all; a refused one has "NG".
    EXPECT_TRUE(answer.body["status"].isAbsent()) << answer.body["error"].textOr("");
    if (g.granted) {
      EXPECT_TRUE(g.granted(me(a)));
    }
  }
  EXPECT_EQ(server->settings()["debugMode"], Value(true)) << "its client shows the developer menu";
}

// Outside development mode a friendship follows the other player's friend
// request, as when the caller accepts one.
TEST_F(DevGrantsTest, OutsideDevelopmentModeAFriendshipNeedsTheOthersRequest) {
  start(300, false);
  Account a = signUp(), b = signUp();
  // First a mail that differs from a friend request in its flag, to show that mail from the other
  // player alone is not enough.
  call(b, "messages/send", Record{{"recipientIDs", Value::List{Value(a.username)}}, {"subject", "よろしく"},
                                  {"body", "よろしくお願いします"}, {"isRequestForMakingRelationBool", 0}});
  EXPECT_EQ(call(a, "friend/makeRelationBetween", Record{{"username", b.username}}).body["error"],
            Value(DevGrants::NOT_ASKED))
      << "a plain mail is no request";
  call(b, "messages/send", Record{{"recipientIDs", Value::List{Value(a.username)}}, {"subject", "友人申請"},
                                  {"body", "友人になってください"}, {"isRequestForMakingRelationBool", 1}});
  me(a);  // a fresh request key: the same request again would get the refusal's reply again
  Answer accepted = call(a, "friend/makeRelationBetween", Record{{"username", b.username}});
  EXPECT_TRUE(accepted.body["status"].isAbsent()) << accepted.body["error"].textOr("");
  EXPECT_EQ(accepted.body["friends"][size_t{0}]["username"], Value(b.username));
  const Value box = call(a, "messages").body["list"];
  for (const Value& mail : box.asList())
    EXPECT_TRUE(mail[MailRules::ANSWERED].isAbsent()) << "the box is shown without the stand-in's marks";

  // The acceptance used the request up: a removal stands, by either side,
  // until a new request is accepted.
  for (Account* remover : {&a, &b}) {
    // The first round has `a` remove the friend, the second `b`. In both, `a` is refused until `b`
    // asks again.
    SCOPED_TRACE(remover == &a ? "removed by the accepter" : "removed by the asker");
    Account& other = remover == &a ? b : a;
    call(*remover, "friend/remove", Record{{"username", other.username}});
    EXPECT_EQ(call(a, "friend/makeRelationBetween", Record{{"username", b.username}}).body["error"],
              Value(DevGrants::NOT_ASKED));
    // Besides checking that the refusal added no friend, this call gives `a` a fresh request key,
    // which the repeated request below needs for the reason told above.
    EXPECT_EQ(me(a)["friends"].size(), 0u);
    // The body differs between the rounds, so the second request is not a repeat of the first.
    call(b, "messages/send", Record{{"recipientIDs", Value::List{Value(a.username)}}, {"subject", "友人申請"},
                                    {"body", std::string("もう一度 ") + (remover == &a ? "a" : "b")},
                                    {"isRequestForMakingRelationBool", 1}});
    EXPECT_TRUE(call(a, "friend/makeRelationBetween", Record{{"username", b.username}}).body["status"].isAbsent());
    // Read from the asker's side, to show that the friendship holds both ways. It also leaves the
    // friendship in place for the next round to remove.
    EXPECT_EQ(me(b)["friends"].size(), 1u);
  }
}

}  // namespace
}  // namespace devserver::testing
