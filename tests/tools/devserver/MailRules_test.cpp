/*
 * Sends mail between accounts of one server and checks which sends and claims are accepted. Each
 * test signs up its accounts, sends through `call`, and reads the boxes and balances back to see
 * that a refusal changed nothing. A reply without a "status" counts as accepted, one with it as
 * refused. The case tables depend on their order, since an accepted send or claim changes what the
 * next one may do.
 */
#include "MailRules.h"

#include <gtest/gtest.h>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using MailRulesTest = DevServerFixture;

// Builds the payload for one recipient; `request` turns the plain message into a friend request,
// to which further rules apply.
Value message(const std::string& to, const std::string& subject, const std::string& body, bool request = false) {
  return Record{{"recipientIDs", Value::List{to}},
                {"subject", subject},
                {"body", body},
                {"isRequestForMakingRelationBool", request}};
}

// Repeats a whole text, so with a single character `n` counts characters and not bytes: "件" takes
// three bytes in UTF-8. The limits tested with it are therefore limits in characters.
std::string repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// A message one account sends arrives in the other's box, with the sender
// named; the texts must fit their fields.
TEST_F(MailRulesTest, MailGoesFromOneAccountToTheOtherWithinTheFieldLimits) {
  Account a = signUp(), b = signUp();
  struct Case {
    std::string subject, body;
    bool sent;
  };
  // Each limit is tried at its exact value and one character above it, with the other field kept
  // valid, so a refusal can be put down to one field. Empty texts are allowed.
  const Case cases[] = {
      {"こんにちは", "よろしく", true},
      {"", "", true},
      {repeat("件", MailRules::SUBJECT_MAX), repeat("本", MailRules::BODY_MAX), true},
      {repeat("件", MailRules::SUBJECT_MAX + 1), "x", false},
      {"x", repeat("本", MailRules::BODY_MAX + 1), false},
  };
  size_t delivered = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject.size());
    Answer sent = call(a, "messages/send", message(b.username, c.subject, c.body));
    EXPECT_EQ(sent.body["status"].isAbsent(), c.sent) << sent.body.toJson();
    // Adds 1 for a case that must be sent and 0 otherwise, so the box size is checked after
    // refusals too; the five cases end at 3.
    delivered += c.sent;
    Value box = call(b, "messages").body["list"];
    ASSERT_EQ(box.size(), delivered);
    if (c.sent) {
      // New mail is added at the end of the list. The size check above makes sure this index
      // exists.
      const Value& last = box[delivered - 1];
      EXPECT_EQ(last["sender_id"], Value(a.username));
      EXPECT_EQ(last["subject"], Value(c.subject));
      EXPECT_EQ(last["body"], Value(c.body));
    }
  }
  EXPECT_EQ(call(a, "messages").body["list"].size(), 0u) << "the sender's box stays empty";
  call(b, "users/setNickName", Record{{"nickname", "たろう"}});
  Value box = call(b, "messages").body["list"];
  // The first nickname adds one notice: 3 + 1 = 4 entries, the notice at index 3. The second
  // nickname below must leave the box at 4.
  ASSERT_EQ(box.size(), delivered + 1) << "the welcome notice comes with the nickname";
  EXPECT_EQ(box[delivered]["senderNickname"], Value("運営"));
  call(b, "users/setNickName", Record{{"nickname", "じろう"}});
  EXPECT_EQ(call(b, "messages").body["list"].size(), delivered + 1) << "once";
  EXPECT_TRUE(me(b)["_mailbox"].isAbsent()) << "no reply carries the box";
}

// One message goes to at most the four players a page ever sends to, each
// named once; a refused send delivers nothing.
TEST_F(MailRulesTest, AMessageGoesToAFewPlayersEachOnce) {
  Account a = signUp(), b = signUp(), c = signUp(), d = signUp(), e = signUp(), f = signUp();
  const auto to = [](std::vector<const Account*> accounts) {
    Value::List ids;
    for (const Account* x : accounts) ids.emplace_back(x->username);
    return Value(std::move(ids));
  };
  struct Case {
    const char* what;
    Value recipients;
    bool sent;
  };
  Value::List thousand(1000, Value(b.username));
  // The one accepted send comes last, so a box with exactly one mail at the end shows that none of
  // the refused sends delivered even a part of its list.
  const Case cases[] = {
      {"one recipient a thousand times", Value(thousand), false},
      {"one recipient twice", to({&b, &c, &b}), false},
      {"five recipients", to({&b, &c, &d, &e, &f}), false},
      {"nobody", Value(Value::List{}), false},
      {"four recipients", to({&b, &c, &d, &e}), true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The empty recipient is a placeholder that the next line replaces with the list of the case.
    Value payload = message("", "件名", "本文");
    payload.set("recipientIDs", k.recipients);
    payload.set("body", std::string("本文: ") + k.what);
    Answer sent = call(a, "messages/send", payload);
    EXPECT_EQ(sent.body["status"].isAbsent(), k.sent) << sent.body.toJson();
  }
  for (Account* x : {&b, &c, &d, &e}) EXPECT_EQ(call(*x, "messages").body["list"].size(), 1u);
  // f is named only in the refused list of five, so his box shows that the server does not cut the
  // list to four and send the rest.
  EXPECT_EQ(call(f, "messages").body["list"].size(), 0u);
}

// A friend request goes only where the request rules allow, and counts as
// asked once it is sent.
TEST_F(MailRulesTest, FriendRequestsFollowTheRequestRules) {
  Account a = signUp(), friendOfA = signUp(), four = signUp(), five = signUp();
  call(a, "friend/makeRelationBetween", Record{{"username", friendOfA.username}});
  call(four, "users/acquireExp", Record{{"expAcquired", 240}});  // level 5: four above
  call(five, "users/acquireExp", Record{{"expAcquired", 360}});  // level 6: five above
  struct Case {
    std::string to;
    bool sent;
    const char* why;
  };
  // `four` appears twice on purpose: the first request is accepted and recorded, and that record
  // is the reason the second is refused.
  const Case cases[] = {
      {a.username, false, "himself"},
      {friendOfA.username, false, "a friend"},
      {five.username, false, "five levels higher"},
      {four.username, true, "four levels higher"},
      {four.username, false, "already asked"},
  };
  for (const auto& c : cases) {
    // Each with a body of its own: the same request again would be a retry.
    Answer sent = call(a, "messages/send", message(c.to, "友人申し込み", std::string("承認を") + c.why, true));
    EXPECT_EQ(sent.body["status"].isAbsent(), c.sent) << c.why << ": " << sent.body.toJson();
  }
  // Only the accepted request is recorded; the refused ones leave no name behind.
  EXPECT_EQ(me(a)["requested"], Value(Value::List{four.username}));
  EXPECT_TRUE(call(a, "messages/send", message(friendOfA.username, "やあ", "元気？")).body["status"].isAbsent())
      << "a plain message to a friend goes";
}

// A claim takes what its mail holds and no more, once; a repeat of the
// same request is answered with the first reply.
TEST_F(MailRulesTest, AClaimTakesOnlyWhatTheMailHolds) {
  Account a = signUp();
  call(a, "users/setNickName", Record{{"nickname", "はなこ"}});
  // The id of the welcome mail follows from the username: for "u1" it is "m-u1-w". The nickname
  // set above is what brings the mail.
  const std::string welcome = "m-" + a.username + "-w";
  const double stones = me(a)["creditsFree"].numberOr(0);
  struct Case {
    Value payload;
    bool served;
  };
  // The mail holds one potion and 5 stones. The first three claims ask for too many stones, for an
  // item it lacks and for too many potions; they must not mark the mail as taken, or the exact
  // claim after them would fail.
  const Case cases[] = {
      {Record{{"messageID", welcome}, {"items", Record{{"credit", 6}}}}, false},
      {Record{{"messageID", welcome}, {"items", Record{{"elixir", 1}}}}, false},
      {Record{{"messageID", welcome}, {"items", Record{{"potion", 2}}}}, false},
      {Record{{"messageID", welcome}, {"items", Record{{"potion", 1}, {"credit", 5}}}}, true},
  };
  for (const auto& c : cases) {
    Answer answer = call(a, "messages/takeMessage", c.payload);
    EXPECT_EQ(answer.body["status"].isAbsent(), c.served) << c.payload.toJson() << " " << answer.body.toJson();
  }
  Value after = me(a);
  EXPECT_EQ(after["creditsFree"].numberOr(0), stones + 5);
  // The same claim with a fresh key is a new request and no replay, so it reaches the check for
  // mail already taken.
  Value repeat = Record{{"messageID", welcome}, {"items", Record{{"potion", 1}, {"credit", 5}}}, {"r", a.reqKey}};
  Answer first = post("messages/takeMessage", repeat, a.session);
  EXPECT_EQ(first.body["status"], Value("NG")) << "taken already";
  // Sent through `post`, so the key that came with the refusal is taken over by hand for the last
  // look at the balance.
  a.reqKey = first.body["reqKey"].textOr("");
  EXPECT_EQ(me(a)["creditsFree"].numberOr(0), stones + 5);
}

// A claim takes only a mail of the caller's own box: another player's mail,
// or an id no box holds, gives nothing, and the owner still claims his.
TEST_F(MailRulesTest, AClaimTakesOnlyTheCallersOwnMail) {
  Account owner = signUp(), other = signUp();
  call(owner, "users/setNickName", Record{{"nickname", "はなこ"}});
  const std::string welcome = "m-" + owner.username + "-w";
  const Value before = me(other);
  // The first claim is valid in every point but its caller; the second names an id that is in no
  // box and asks for large sums.
  const Value claims[] = {
      Record{{"messageID", welcome}, {"items", Record{{"potion", 1}, {"credit", 5}}}},
      Record{{"messageID", "m-nobody-1"}, {"items", Record{{"credit", 900}, {"money", 1e9}}}},
  };
  for (const Value& claim : claims) {
    Answer answer = call(other, "messages/takeMessage", claim);
    EXPECT_EQ(answer.body["status"], Value("NG")) << claim.toJson();
  }
  const Value after = me(other);
  // Single fields are compared because each reply carries a new request key. "messageIDsRead" is
  // among them, so a refused claim may not mark the mail as read either.
  for (const char* key : {"creditsFree", "money", "stuffs", "messageIDsRead"}) EXPECT_EQ(after[key], before[key]) << key;
  const double stones = me(owner)["creditsFree"].numberOr(0);
  // The claim refused to the other player is served to the owner, so the refusals did not use up
  // the mail.
  EXPECT_TRUE(call(owner, "messages/takeMessage", claims[0]).body["status"].isAbsent());
  EXPECT_EQ(me(owner)["creditsFree"].numberOr(0), stones + 5);
}

}  // namespace
}  // namespace devserver::testing
