/*
 * Checks the player API from outside: account creation and sign-in, the one-time request keys, the
 * refusals, the effect of the modifiers, the queries about other players and the move to another
 * device. Requests go through the fixture's `call`, which adds the session and key and takes the
 * next key from the reply, or through `post` where a test must repeat a payload exactly or send a
 * wrong key. Accepted replies carry the whole player record, which expectTheClientAccepts
 * validates and the tests compare with amounts worked out by hand. Several case tables are
 * sequences in which each step builds on the balances left by the one before.
 */
#include "PlayerApi.h"

#include "ModifierRules.h"
#include "support/StoreProof.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "DevServerFixture.h"
#include "connector/Utils.h"
#include "models/dynamics/CardOwned.h"

namespace devserver::testing {
namespace {

using PlayerApiAccount = DevServerFixture;

// The checks the client makes when it builds the signed-in player.
void expectTheClientAccepts(const Value& me) {
  // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on with
  // its own checks. The assertions stand where later lines would read a list or record that is not
  // there.
  ASSERT_TRUE(me.isRecord());
  EXPECT_FALSE(me["username"].textOr("").empty());
  EXPECT_TRUE(me["position"]["areaSID"].isText());
  EXPECT_TRUE(me["position"]["placeSID"].isText());
  EXPECT_TRUE(me["expTotal"].isNumber() && me["expTotal"].asNumber() >= 0);
  EXPECT_TRUE(me["cardBoxMax"].isNumber() && me["cardBoxMax"].asNumber() >= 0);
  ASSERT_TRUE(me["cardObjsOwned"].isList());
  ASSERT_GT(me["cardObjsOwned"].size(), 0u);
  // Collects the ids of the cards so that the team members can be looked up in it below.
  std::set<std::string> owned;
  for (const Value& card : me["cardObjsOwned"].asList()) {
    for (const char* key : {"cardOwnedID", "cardSID", "joinedAtStr"}) EXPECT_FALSE(card[key].textOr("").empty()) << key;
    // The two flags are listed with the numbers: on the wire they are 0 or 1, and a JSON boolean
    // would fail here.
    for (const char* key : {"expTotal", "hp", "bonusPoint", "skillLevel", "partySkillLevel", "trustPoint",
                            "numOfBooksRead", "isFavBool", "hasBeenReadBool"})
      EXPECT_TRUE(card[key].isNumber()) << key;
    const std::string joined = card["joinedAtStr"].textOr("");
    // One of the two parsers has to take the text. The cards sent by these tests use both styles,
    // "2014/02/19 15:00:00" and "2015-01-01T00:00:00.000Z".
    EXPECT_TRUE(qwd::CardOwned::parseDateText(joined) || qwd::Utils::fromISO8601(joined)) << joined;
    owned.insert(card["cardOwnedID"].asText());
  }
  const Value& teams = me["teamsOwned"]["teams"];
  ASSERT_TRUE(teams.isList());
  // The main team is an index into `teams`. When it is missing, -1 takes its place and fails the
  // range check; with six teams 0 to 5 pass.
  double main = me["teamsOwned"]["main"].numberOr(-1);
  EXPECT_TRUE(main >= 0 && main < static_cast<double>(teams.size()));
  // A team may refer only to cards that the same record lists, so selling or merging away a card
  // must not leave its id behind in a team.
  for (const Value& team : teams.asList())
    for (const Value& id : team.asList()) EXPECT_TRUE(owned.count(id.textOr(""))) << id.debugString();
  EXPECT_TRUE(me["situation"]["storyEvents"].isRecord());
  EXPECT_TRUE(me["cardSIDsNotReadYetStr"].isText());
}

// Searches the places of all areas and returns a pointer into `me`, or nullptr when the place has
// no entry. The record has to outlive the pointer, and callers that dereference it at once rely on
// the place being there.
const Value* placeState(const Value& me, const std::string& id) {
  for (const Value& area : me["situation"]["areas"].asList())
    for (const Value& p : area["places"].asList())
      if (p["placeSID"].textOr("") == id) return &p;
  return nullptr;
}

TEST_F(PlayerApiAccount, ANewAccountPassesTheClientsValidationAndHoldsTheStartingCompany) {
  Account a = signUp();
  ASSERT_FALSE(a.username.empty());
  ASSERT_FALSE(a.reqKey.empty());
  Answer reply = call(a, "users/me");
  const Value& record = reply.body;
  expectTheClientAccepts(record);
  EXPECT_EQ(record["username"], Value(a.username));
  EXPECT_TRUE(record["enableReqKey"].flagOr(false));
  EXPECT_TRUE(record["reqKey"].isText());
  // Six teams make 5 the highest valid team number; the refusal tests use 6 as the first invalid
  // one.
  EXPECT_EQ(record["teamsOwned"]["teams"].size(), 6u);
  EXPECT_EQ(record["teamsOwned"]["main"], Value(0));
  bool hasStoryCard = false;
  // The |= looks at each card, so the position of the story card does not matter here. Other tests
  // rely on it being at index 1 and check or use that place themselves.
  for (const Value& card : record["cardObjsOwned"].asList()) hasStoryCard |= card["cardSID"] == Value("card0037-1");
  EXPECT_TRUE(hasStoryCard);
  EXPECT_TRUE(record["nickName"].textOr("").empty());
  // Makes sure of the entry before the next line dereferences it.
  ASSERT_NE(placeState(record, "A1_P1"), nullptr);
  EXPECT_EQ((*placeState(record, "A1_P1"))["cleared"], Value(1));
  EXPECT_EQ(record["situation"]["status"]["supportCharacter"], Value("B_radios"));

  // Two accounts never share a name or a number.
  Account b = signUp();
  Value other = me(b);
  EXPECT_NE(other["username"], record["username"]);
  // The user number identifies an account in the device change, so it has to be unique as well as
  // the name.
  EXPECT_NE(other["userNumber"], record["userNumber"]);
}

TEST_F(PlayerApiAccount, ACreateSentAgainBeforeAnySignInIsAnsweredWithTheFirstAccount) {
  // A create has neither session nor request key, so the server can tell a repeat only by the
  // request itself. The password is one no other account in this test uses.
  const Record request{{"password", "repeated-create-4411"}};
  Answer first = post("users/create", request);
  Answer again = post("users/create", request);
  ASSERT_EQ(first.status, 200);
  ASSERT_EQ(again.status, 200);
  EXPECT_FALSE(first.body["_id"].textOr("").empty());
  EXPECT_EQ(again.body["_id"], first.body["_id"]);
  EXPECT_EQ(again.body["userNumber"], first.body["userNumber"]);
  Answer other = post("users/create", Record{{"password", "another-create-4412"}});
  EXPECT_NE(other.body["_id"], first.body["_id"]);
  // Once the account is signed in to, the same password makes a new one.
  Answer login = post("users/login", Record{{"user", Record{{"login", first.body["_id"]}, {"password", "repeated-create-4411"}}}});
  ASSERT_EQ(login.status, 200);
  // The sign-in shows that the client did receive its account. The very same request is therefore
  // a new wish and no longer a retry.
  Answer later = post("users/create", request);
  EXPECT_NE(later.body["_id"], first.body["_id"]);
  size_t made = 0, replayed = 0;
  // Four creates were logged: the first, the one with the other password and the one after the
  // sign-in made accounts, and the repeat was replayed, which gives 3 and 1.
  for (const auto& c : server->calls())
    if (c.path == "users/create") (c.outcome == "replayed" ? replayed : made) += 1;
  EXPECT_EQ(made, 3u);
  EXPECT_EQ(replayed, 1u);
}

TEST_F(PlayerApiAccount, SignInNeedsTheRightPasswordAndTheStoreNeverHoldsItInClear) {
  Account a = signUp();
  Answer wrong = post("users/login", Record{{"user", Record{{"login", a.username}, {"password", "87654321"}}}});
  EXPECT_EQ(wrong.body["status"], Value("NG"));
  // A name that does not exist gets the same "NG" status as a wrong password.
  Answer unknown = post("users/login", Record{{"user", Record{{"login", "nobody"}, {"password", "12345678"}}}});
  EXPECT_EQ(unknown.body["status"], Value("NG"));
  EXPECT_TRUE(post("users/login", Record{{"user", Record{{"login", "npc-hans"}, {"password", ""}}}}).body["status"] ==
              Value("NG"))
      << "seeded players cannot be signed in to";

  // The log keeps request payloads, so the password of the sign-up and of the sign-ins must have
  // been taken out of them.
  for (const auto& c : server->calls())
    EXPECT_EQ(c.payload.toJson().find("12345678"), std::string::npos) << c.path;
  // The server is destroyed before the file is read as raw bytes, so the search runs over what a
  // stopped server leaves on disk.
  server.reset();
  std::ifstream file(dir.path() / "devserver.sqlite", std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as the
  // declaration of a function.
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("12345678"), std::string::npos);
}

using PlayerApiRequestKey = DevServerFixture;

TEST_F(PlayerApiRequestKey, AnExactRepeatGetsTheFirstReplyAndChangesNothing) {
  Account a = signUp();
  const std::string key = a.reqKey;
  Value payload = Record{{"num", 30}, {"r", key}};
  // `post` and not `call`: the payload holds its key already, and `call` would put the account's
  // current key in place of it.
  Answer first = post("money/acquire", payload, a.session);
  Answer repeat = post("money/acquire", payload, a.session);
  EXPECT_EQ(first.body["money"], Value(30));
  // Compares the complete replies. A second grant would show as 60, and a newly built reply would
  // bring another key.
  EXPECT_EQ(repeat.body, first.body);
  ASSERT_TRUE(first.body["reqKey"].isText());
  EXPECT_NE(first.body["reqKey"], Value(key)) << "every reply brings a fresh key";
  EXPECT_EQ(first.body["enableReqKey"], Value(true));
  a.reqKey = first.body["reqKey"].asText();

  // A refusal is replayed as well, even after the balance would allow it.
  Value overdraw = Record{{"num", 50}, {"r", a.reqKey}};
  // The balance is 30, so a payment of 50 is refused; the refusal still brings a fresh key for the
  // next request.
  Answer refused = post("money/consume", overdraw, a.session);
  EXPECT_EQ(refused.body["status"], Value("NG"));
  a.reqKey = refused.body["reqKey"].asText();
  call(a, "money/acquire", Record{{"num", 100}});
  // By now the balance is 130 and would cover the 50, but the old key still leads to the stored
  // refusal. The 130 read below, and not 80, shows that nothing was paid.
  EXPECT_EQ(post("money/consume", overdraw, a.session).body, refused.body);
  EXPECT_EQ(me(a)["money"], Value(130));
}

// A key serves one request: used again by another request, by another
// account, or unknown, it is refused and changes nothing; the refusal brings
// no key.
TEST_F(PlayerApiRequestKey, AKeyUsedOnceIsRefusedForAnyOtherRequest) {
  Account a = signUp(), b = signUp();
  // Keeps a copy of the key, because the next `call` uses it up and replaces it in the account.
  const std::string used = a.reqKey;
  ASSERT_EQ(call(a, "money/acquire", Record{{"num", 30}}).body["money"], Value(30));
  struct Case {
    const char* why;
    const char* path;
    Value payload;
    const Account* as;
  };
  // Each case differs from the request that first used the key in its payload, path, kind or
  // account, or carries a key that was not given to the caller. An exact repeat is left out
  // because it would be replayed.
  const Case cases[] = {
      {"another payload", "money/acquire", Record{{"num", 5}, {"r", used}}, &a},
      {"another path", "crystal/acquire", Record{{"num", 30}, {"r", used}}, &a},
      {"a query", "messages", Record{{"r", used}}, &a},
      {"another account's key", "money/acquire", Record{{"num", 9}, {"r", used}}, &b},
      {"another account's unused key", "money/acquire", Record{{"num", 9}, {"r", b.reqKey}}, &a},
      {"an unknown key", "money/acquire", Record{{"num", 9}, {"r", "0123456789abcdef0123456789abcdef"}}, &a},
      {"a key that is not a text", "money/acquire", Record{{"num", 9}, {"r", 12}}, &a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The session is that of the account in the case, while the key comes from the payload, so the
    // two can be mixed at will.
    Answer answer = post(c.path, c.payload, c.as->session);
    EXPECT_EQ(answer.status, 409);
    EXPECT_EQ(answer.body["status"], Value("NG"));
    // As no key comes back, a sender with a wrong key does not get a good one by asking.
    EXPECT_TRUE(answer.body["reqKey"].isAbsent()) << answer.body.toJson();
  }
  // The call works with the key a received before the loop, so the refusals did not invalidate it.
  EXPECT_EQ(me(a)["money"], Value(30));
  EXPECT_EQ(me(a)["numOfCrystals"].numberOr(0), 0);
  // a offered b's unused key above; b can still use it, so a refused attempt by somebody else does
  // not spend a key.
  EXPECT_EQ(me(b)["money"], Value(0)) << "b's key still serves b";
}

// The city's rewards: the marks of the daily gift and soldier, the gift's
// items and the soldier's card; a repeat of each grants nothing again.
TEST_F(PlayerApiRequestKey, TheCitysRewardsAreGrantedOnceWhenRepeated) {
  Account a = signUp();
  // The starting amounts are read from the account instead of being written into the test, so the
  // checks below hold whatever a new account starts with.
  const Value before = me(a);
  const size_t cards = before["cardObjsOwned"].size();
  const double potions = before["stuffs"]["potion"].numberOr(0);
  struct Case {
    const char* path;
    Value payload;
  };
  const Case cases[] = {
      {"story/markEventPlayed", Record{{"eventSIDs", Value::List{"cityUncleAndLady", "citySoldiers"}}}},
      {"item/acquire_stuffs", Record{{"items", Record{{"potion", 3}}}}},
      {"card/makeOwned",
       Record{{"newCards", Value::List{Record{{"cardOwnedID", "city-soldier-1"},
                                              {"cardSID", "card0001-1"},
                                              {"expTotal", 0},
                                              {"bonusPoint", 0},
                                              {"skillLevel", 1},
                                              {"partySkillLevel", 1},
                                              {"isFavBool", 0},
                                              {"hasBeenReadBool", 0},
                                              {"joinedAtStr", "2015-01-01T00:00:00.000Z"}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The cases are const, so the key is added to a copy; that same copy is then sent twice.
    Value payload = c.payload;
    payload.set("r", a.reqKey);
    Answer first = post(c.path, payload, a.session);
    Answer repeat = post(c.path, payload, a.session);
    EXPECT_EQ(repeat.body, first.body);
    // Takes the key of the first reply for the next case. The repeat brought the same one.
    a.reqKey = first.body["reqKey"].textOr("");
  }
  const Value now = me(a);
  EXPECT_EQ(now["situation"]["storyEvents"]["cityUncleAndLady"], Value(true));
  EXPECT_EQ(now["situation"]["storyEvents"]["citySoldiers"], Value(true));
  // Each grant counts once: three potions more and not six, and one card more in the line after.
  EXPECT_EQ(now["stuffs"]["potion"].numberOr(0), potions + 3);
  EXPECT_EQ(now["cardObjsOwned"].size(), cards + 1);
}

// Balances and ownership: a request that asks for more than the player has
// is refused and changes nothing.
using PlayerApiChecks = DevServerFixture;

TEST_F(PlayerApiChecks, RefusesWhatThePlayerCannotAffordOrDoesNotOwn) {
  // The account gets small, known funds: 100 money, 10 crystals, and 2 free plus 3 bought stones,
  // 5 together. Many cases below ask for one more than that.
  Account a = signUp();
  call(a, "money/acquire", Record{{"num", 100}});
  call(a, "crystal/acquire", Record{{"num", 10}});
  call(a, "credit/acquireFree", Record{{"num", 2}});
  {
    // Bought stones need a signed receipt. The fixture gives the server the public key of the test
    // store, against which this purchase is signed.
    const auto bought = testsupport::signedPurchase("magicstone3", "order-refusals");
    call(a, "credit/acquirePremium", Record{{"num", 3}, {"signedData", bought.signedData}, {"signature", bought.signature}});
  }
  // Builds a complete card, so a case fails for the reason it names and not for a missing field.
  // Experience is a parameter because a promotion depends on the level.
  auto newCard = [&](const std::string& id, const char* sid = "card0001-1", double exp = 0) {
    return Value(Record{{"cardOwnedID", id}, {"cardSID", sid}, {"expTotal", exp}, {"hp", 0}, {"bonusPoint", 0},
                        {"skillLevel", 1}, {"partySkillLevel", 1}, {"trustPoint", 0}, {"numOfBooksRead", 0},
                        {"isFavBool", 0}, {"hasBeenReadBool", 0}, {"joinedAtStr", "2014/02/19 15:00:00"}});
  };
  // A dark stone at its rank's top level (10 from 177 experience) and the
  // two stones its promotion takes, at a price of 10 × 100 × 2.
  call(a, "card/makeOwned", Record{{"newCards", Value::List{newCard("top", "esa-dark-1", 177), newCard("e-1", "esa-dark-1"),
                                                            newCard("e-2", "esa-dark-1"), newCard("w-1", "esa-water-1")}}});
  // Taken after the whole set-up; the comparison at the end is made against this state.
  const Value before = me(a);
  const std::string card = before["cardObjsOwned"][size_t{6}]["cardOwnedID"].asText();  // in no team
  const std::string leader = before["teamsOwned"]["teams"][size_t{0}][size_t{0}].asText();
  const std::string partner = before["cardObjsOwned"][size_t{1}]["cardOwnedID"].asText();
  // The cases rely on fixed places in the starting company. These two checks stop the test early
  // when that order changes, before the refusals could happen for another reason.
  ASSERT_EQ(before["cardObjsOwned"][size_t{1}]["cardSID"], Value("card0037-1"));
  ASSERT_EQ(before["cardObjsOwned"][size_t{2}]["cardSID"], Value("card0007-1"));
  struct Case {
    const char* path;
    Value payload;
    const char* error = "";  // a part of the error, where the case is about one check
  };
  // Shorthand for the promotions: the card, the kind it should become, the cards used up and the
  // money paid.
  auto promotion = [](const std::string& target, const char* next, Value::List consumed, double money) {
    return Value(Record{{"targetCardOwnedID", target}, {"nextCardSID", next}, {"cardOwnedIDs", std::move(consumed)},
                        {"moneyToConsume", money}});
  };
  // Many amounts lie just past the limit: 101 of 100 money, 11 of 10 crystals, 6 of 5 stones, 4 of
  // 3 potions, team 6 and place 6. Others are wrong in kind, such as a negative sum, a number sent
  // as text, a card id already owned or the same id twice in one draw. The promotions change one
  // thing at a time, so that the part of the error named in the case shows which check refused it.
  const Case cases[] = {
      {"money/consume", Record{{"num", 101}}},
      {"money/consume", Record{{"num", -5}}},
      {"money/acquire", Record{{"num", "100"}}},
      {"crystal/consume", Record{{"num", 11}}},
      {"credit/consume", Record{{"num", 6}}},
      {"users/consumeStamina", Record{{"num", 21}}},
      {"item/consume_stuff", Record{{"itemSID", "potion"}, {"quantityConsumed", 4}}},
      {"item/sell_stuff", Record{{"itemTypeSID", "potion"}, {"quantityConsumed", 4}, {"totalPrice", 0}}},
      {"card/playGacha", Record{{"crystal", 11}, {"cards", Value::List{newCard("g-1")}}}},
      {"card/playGacha", Record{{"credit", 6}, {"cards", Value::List{newCard("g-1")}}}},
      {"card/playGacha", Record{{"crystal", 1}, {"cards", Value::List{newCard(card)}}}},
      {"card/playGacha", Record{{"crystal", 1}, {"cards", Value::List{newCard("g-1"), newCard("g-1")}}}},
      {"card/makeOwned", Record{{"newCards", Value::List{Record{{"cardOwnedID", "x"}, {"cardSID", "no-such-card"}}}}}},
      {"card/powerUp", Record{{"cardOwnedID", leader}, {"exp", 10}, {"consumeMoney", 101}, {"lostCards", Value::List{card}},
                              {"hpToGet", 0}, {"bonusPoint", 0}}},
      {"card/powerUp", Record{{"cardOwnedID", leader}, {"exp", 10}, {"consumeMoney", 0}, {"lostCards", Value::List{leader}},
                              {"hpToGet", 0}, {"bonusPoint", 0}}},
      {"card/evolve2", Record{{"targetCardOwnedID", card}, {"nextCardSID", "esa-dark-2"}, {"cardOwnedIDs", Value::List{}},
                              {"moneyToConsume", 500}}},
      // A team member is no promotion material.
      {"card/evolve2", Record{{"targetCardOwnedID", card}, {"nextCardSID", "esa-dark-2"}, {"cardOwnedIDs", Value::List{leader}},
                              {"moneyToConsume", 0}}},
      {"card/evolve2", promotion("top", "esa-dark-2", {"e-1"}, 50), "recipe"},
      {"card/evolve2", promotion("top", "esa-dark-2", {"e-1", "w-1"}, 50), "recipe"},
      {"card/evolve2", promotion("top", "esa-dark-2", {"e-1", "e-2"}, 50), "price"},
      {"card/evolve2", promotion("top", "esa-dark-2", {"e-1", "e-2", "w-1"}, 50), "recipe"},
      {"card/evolve2", promotion(card, "esa-dark-2", {"e-1", "e-2"}, 0), "top level"},
      {"card/evolve2", promotion("top", "esa-water-2", {"e-1", "e-2"}, 50), "next rank"},
      {"card/evolve2", promotion(before["cardObjsOwned"][size_t{2}]["cardOwnedID"].asText(), "card0038-1", {}, 0), "next rank"},
      // The story's swap of the knight is for nothing: paid or with materials it is no promotion.
      {"card/evolve2", promotion(partner, "card0038-1", {"e-1"}, 0), "next rank"},
      {"card/evolve2", promotion(partner, "card0038-1", {}, 10), "next rank"},
      // So is the tutorial's first contract, and only into a card of its lot.
      {"card/evolve2", promotion(leader, "card0059-1", {}, 10), "next rank"},
      {"card/evolve2", promotion(leader, "card0038-1", {}, 0), "next rank"},
      {"card/sell", Record{{"cardOwnedIDs", Value::List{"not-mine"}}, {"totalPrice", 10}}},
      {"card/sell", Record{{"cardOwnedIDs", Value::List{leader}}, {"totalPrice", 10}}},
      {"card/sell", Record{{"cardOwnedIDs", Value::List{card}}, {"totalPrice", 1e9}}},
      {"card/assignPointsAdded", Record{{"cardOwnedID", card}, {"pointsToMerge", Record{{"strength", 1}}}}},
      {"bonus_point/consume", Record{{"cardOwnedID", card}, {"num", 1}}},
      {"card/markFav", Record{{"cardOwnedID", "not-mine"}}},
      {"team/setCardOwnedAsAMemberOfTheParty", Record{{"cardOwnedID", card}, {"teamNum", 6}, {"memberNum", 0}}},
      {"team/setCardOwnedAsAMemberOfTheParty", Record{{"cardOwnedID", card}, {"teamNum", 0}, {"memberNum", 6}}},
      {"team/setCardOwnedAsAMemberOfTheParty", Record{{"cardOwnedID", "not-mine"}, {"teamNum", 0}, {"memberNum", 0}}},
      {"team/setMain", Record{{"teamNum", 6}}},
      {"friend/markFav", Record{{"username", "player-mio"}}},
      {"friend/makeRelationBetween", Record{{"username", "nobody"}}},
      {"player/presentCrystals", Record{{"usernames", Value::List{"player-mio", "nobody"}}, {"num", 5}}},
      {"users/extendMemberBoxMax", Record{{"diff", 0}}},
      {"users/registerTrapForUsers", Record{{"placeSID", "A1_P2"}, {"dateTimeDeployedAt", "2014-01-01T00:00:00Z"},
                                           {"itemTypeSIDConsumed", "trap_box"}}},
      {"story/clearPoint", Record{{"placeSID", "Z9_P9"}}},
      {"users/addToCounter", Record{{"counterName", "nothing"}, {"id2numberToBeAdded", Record{{"a", 1}}}}},
      {"story/finishEvent", Record{{"eventSID", "e"}, {"itemTypeToBeConsumed", "potion"}, {"quantityToBeConsumed", 9}}},
  };
  for (const auto& c : cases) {
    // `call` takes the key that comes with a refusal, so each case is sent as a new request and is
    // judged by the rules and not by the replay.
    Answer answer = call(a, c.path, c.payload);
    EXPECT_EQ(answer.body["status"], Value("NG")) << c.path << " " << c.payload.toJson();
    EXPECT_FALSE(answer.body["error"].textOr("").empty()) << c.path;
    // For cases that name no text, `error` is "", which is found at position 0 of any text; the
    // line then asks for nothing beyond the check above.
    EXPECT_NE(answer.body["error"].textOr("").find(c.error), std::string::npos) << c.payload.toJson();
  }
  Value after = me(a);
  // The balances, cards, teams and the other listed fields are compared whole, so a request that
  // was applied in part before its refusal would show. Fields such as the request key change with
  // each reply and are not listed.
  for (const char* key : {"money", "numOfCrystals", "creditsFree", "creditsPremium", "stamina", "stuffs", "cardObjsOwned",
                          "teamsOwned", "friends", "situation", "counter", "cardBoxMax"})
    EXPECT_EQ(after[key], before[key]) << key;
  a.reqKey = after["reqKey"].asText();
  // The other side of a refused request is checked too: player-mio must not have gained a friend.
  Value mio = call(a, "player/loadByUserIDs", Record{{"userIDs", Value::List{"player-mio"}}}).body["list"][size_t{0}];
  EXPECT_EQ(mio["friends"].size(), 0u);
}

TEST_F(PlayerApiChecks, CodesAndNicknamesAnswerInvalidOrUsed) {
  Account a = signUp();
  struct Case {
    const char* path;
    Value payload;
    const char* status;  // "" when served
  };
  // The order matters. DEVSERVER is served once and then counts as used, also when it comes along
  // with a nickname, so both paths share one record of used codes. The too long nickname has 21
  // characters.
  const Case cases[] = {
      {"users/useCoupon", Record{{"code", "NO-SUCH-CODE"}}, "INVALID"},
      {"users/useCoupon", Record{{"code", "DEVSERVER"}}, ""},
      {"users/useCoupon", Record{{"code", "DEVSERVER"}}, "USED"},
      {"users/setNickName", Record{{"nickname", ""}}, "INVALID"},
      {"users/setNickName", Record{{"nickname", "とても長い名前とても長い名前とても長い名前"}}, "INVALID"},
      {"users/setNickName", Record{{"nickname", "ユウ"}, {"code", "DEVSERVER"}}, "USED"},
      {"users/setNickName", Record{{"nickname", "ユウ"}, {"code", "BAD"}}, "INVALID"},
      {"users/setNickName", Record{{"nickname", "ユウ"}, {"code", "WELCOME2014"}}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(call(a, c.path, c.payload).body["status"].textOr(""), c.status) << c.path << " " << c.payload.toJson();
  Value after = me(a);
  EXPECT_EQ(after["nickName"], Value("ユウ"));
  // One use of DEVSERVER and one of WELCOME2014 together give these 15 stones; a new account has
  // none, and a code paid out twice would raise the sum.
  EXPECT_EQ(after["creditsFree"], Value(15));
}

TEST_F(PlayerApiChecks, GuessingCampaignCodesIsStoppedAfterTenUnknownOnes) {
  Account a = signUp();
  Account b = signUp("55555555");
  // Read before the guesses, to be compared after the refusal of the known code.
  const Value before = me(a)["creditsFree"];
  // Each guess is a different unknown code, so the misses are counted for the account and not for
  // a code.
  for (size_t i = 0; i < CouponGuard::MAX_MISSES; ++i)
    EXPECT_EQ(call(a, "users/useCoupon", Record{{"code", "GUESS" + std::to_string(i)}}).body["status"], Value("INVALID"));
  // A known code is refused as well while the account is stopped, and grants nothing.
  EXPECT_EQ(call(a, "users/useCoupon", Record{{"code", "DEVSERVER"}}).body["status"], Value("INVALID"));
  EXPECT_EQ(me(a)["creditsFree"], before);
  // The code is data, never part of the query.
  EXPECT_EQ(call(b, "users/useCoupon", Record{{"code", "x' OR '1'='1"}}).body["status"], Value("INVALID"));
  // The expected Value() is an absent status, which means served. b has one miss of its own at
  // this point, so a single miss does not stop an account.
  EXPECT_EQ(call(b, "users/useCoupon", Record{{"code", "DEVSERVER"}}).body["status"], Value()) << "other accounts go on";

  CouponGuard guard;
  // The guard is given its times as numbers, so the window can be tested without waiting. With ten
  // misses they fall on the seconds 1000 to 1009.
  for (size_t i = 0; i < CouponGuard::MAX_MISSES; ++i) guard.miss("p", 1000 + static_cast<long long>(i));
  // One second before the end of the window the miss at 1000 still counts, which makes ten and
  // refuses. At exactly WINDOW_SECONDS after it nine are left, and the next line allows the player
  // again.
  EXPECT_FALSE(guard.allows("p", 1000 + CouponGuard::WINDOW_SECONDS - 1));
  EXPECT_TRUE(guard.allows("p", 1000 + CouponGuard::WINDOW_SECONDS)) << "the oldest miss has aged out";
  // The misses belong to "p"; another player is not held up by them, even within the same window.
  EXPECT_TRUE(guard.allows("q", 1000));
}

// What the server does for a served modifier, the parts the client leaves
// to the server included.
using PlayerApiModifiers = DevServerFixture;

TEST_F(PlayerApiModifiers, ApplyWhatTheServerDoes) {
  Account a = signUp();
  // The 2700 are planned for the steps below: 2000 for the promotion leaves 700, 100 for the
  // fusion leaves 600, and a sale for 10 brings 610.
  call(a, "money/acquire", Record{{"num", 2700}});
  call(a, "crystal/acquire", Record{{"num", 10}});
  call(a, "credit/acquireFree", Record{{"num", 1}});
  {
    // Five bought stones beside the one free stone let a draw for 3 show which kind is spent
    // first.
    const auto bought = testsupport::signedPurchase("magicstone5", "order-modifiers");
    call(a, "credit/acquirePremium", Record{{"num", 5}, {"signedData", bought.signedData}, {"signature", bought.signature}});
  }
  // The nickname brings the welcome mail, whose potion, stones and card are claimed below.
  call(a, "users/setNickName", Record{{"nickname", "はなこ"}});
  const std::string welcome = "m-" + a.username + "-w";
  // Read after the nickname and the purchases, as the source of the card ids that the cases use.
  const Value start = me(a);
  auto cardAt = [](const Value& me, size_t i) { return me["cardObjsOwned"][i]["cardOwnedID"].asText(); };
  // The leader receives the fusion, the story card takes part in the event and the later swap, and
  // the spare is promoted. Using three cards keeps these changes from mixing.
  const std::string leader = cardAt(start, 0), story = cardAt(start, 1), spare = cardAt(start, 6);
  // Looks a card up by its id and returns a copy, or an absent value when it is gone. Cards are
  // added and removed between the cases, so their index could change while the id stays.
  auto find = [](const Value& me, const std::string& id) {
    for (const Value& c : me["cardObjsOwned"].asList())
      if (c["cardOwnedID"].textOr("") == id) return c;
    return Value();
  };
  // A fresh card without experience, sent by the client as the result of a draw, as a grant or as
  // the attachment of a mail.
  auto drawn = [](const std::string& id, const char* sid) {
    return Value(Record{{"cardOwnedID", id}, {"cardSID", sid}, {"expTotal", 0}, {"hp", 0}, {"bonusPoint", 0},
                        {"skillLevel", 1}, {"partySkillLevel", 1}, {"trustPoint", 0}, {"numOfBooksRead", 0},
                        {"isFavBool", 0}, {"hasBeenReadBool", 0}, {"joinedAtStr", "2014/02/19 15:00:00"}});
  };
  // `check` gets the body of the reply to this very request, so the modifier's own reply must show
  // the new state already.
  struct Case {
    const char* path;
    Value payload;
    std::function<void(const Value&)> check;
  };
  // These cases are one running story and cannot be reordered: the card drawn as "d-2" is the
  // fodder of the fusion, the bonus points of the fusion are spent by the next case, and the card
  // from the mail is sold later.
  const Case cases[] = {
      {"card/makeSkillLevelUp", Record{{"cardOwnedID", leader}},
       [&](const Value& me) { EXPECT_EQ(find(me, leader)["skillLevel"], Value(2)); }},
      {"card/playGacha", Record{{"crystal", 10}, {"cards", Value::List{drawn("d-1", "card0001-1")}}},
       [&](const Value& me) {
         // The draw costs all 10 crystals of the set-up, which is why the battle further down ends
         // at exactly 3.
         EXPECT_EQ(me["numOfCrystals"], Value(0));
         EXPECT_EQ(find(me, "d-1")["cardSID"], Value("card0001-1"));
       }},
      {"card/playGacha", Record{{"credit", 3}, {"cards", Value::List{drawn("d-2", "card0001-1")}}},
       [&](const Value& me) {
         EXPECT_EQ(me["creditsFree"], Value(0)) << "free stones go first";
         // Of the 3 stones one is free and two are bought, so 5 - 2 = 3 bought stones remain.
         EXPECT_EQ(me["creditsPremium"], Value(3));
       }},
      // The dark stone's promotion at the top level 10: two dark stones and 10 × 100 × 2.
      {"card/giveExp", Record{{"cardOwnedID", spare}, {"expToGive", 177}},
       [&](const Value& me) { EXPECT_EQ(find(me, spare)["expTotal"], Value(177)); }},
      {"card/makeOwned", Record{{"newCards", Value::List{drawn("e-1", "esa-dark-1"), drawn("e-2", "esa-dark-1")}}},
       [&](const Value& me) { EXPECT_FALSE(find(me, "e-2").isAbsent()); }},
      {"card/evolve2", Record{{"targetCardOwnedID", spare}, {"nextCardSID", "esa-dark-2"},
                              {"cardOwnedIDs", Value::List{"e-1", "e-2"}}, {"moneyToConsume", 2000}},
       [&](const Value& me) {
         EXPECT_EQ(find(me, spare)["cardSID"], Value("esa-dark-2"));
         // The two stones used as material leave the company, while the promoted card keeps its id
         // and changes its kind.
         EXPECT_TRUE(find(me, "e-1").isAbsent());
         EXPECT_TRUE(find(me, "e-2").isAbsent());
         // 2700 - 2000 = 700.
         EXPECT_EQ(me["money"], Value(700));
       }},
      // A level-1 fodder of another element and race gives at most 10 × 1.5 (an excellent fusion).
      {"card/powerUp", Record{{"cardOwnedID", leader}, {"exp", 15}, {"consumeMoney", 100}, {"lostCards", Value::List{"d-2"}},
                              {"hpToGet", 12}, {"bonusPoint", 2}, {"siegeSkillup", 1}},
       [&](const Value& me) {
         Value c = find(me, leader);
         // The 15 experience asked for equals the most this fodder allows, 10 × 1.5, so it is
         // granted in full.
         EXPECT_EQ(c["expTotal"], Value(15));
         EXPECT_EQ(c["hp"], Value(12));
         EXPECT_EQ(c["bonusPoint"], Value(2));
         // Still the 2 from the first case, so the level gained in the fusion goes to
         // partySkillLevel alone.
         EXPECT_EQ(c["skillLevel"], Value(2));
         EXPECT_EQ(c["partySkillLevel"], Value(2));
         EXPECT_EQ(me["money"], Value(600));
       }},
      {"card/assignPointsAdded", Record{{"cardOwnedID", leader}, {"pointsToMerge", Record{{"strength", 1}, {"luck", 1}}}},
       [&](const Value& me) {
         // The fusion gave 2 points; one on strength and one on luck use them up.
         EXPECT_EQ(find(me, leader)["bonusPoint"], Value(0));
         EXPECT_EQ(find(me, leader)["pointAdded"]["luck"], Value(1));
       }},
      {"messages/takeMessage",
       Record{{"messageID", welcome}, {"items", Record{{"potion", 1}, {"credit", 2}}}, {"cards", Value::List{drawn("m-c", "card0001-1")}}},
       [&](const Value& me) {
         EXPECT_EQ(me["stuffs"]["potion"], Value(4));
         // The draw had emptied the free stones, so the 2 claimed here are all there are. The mail
         // holds 5, and a claim for fewer is served.
         EXPECT_EQ(me["creditsFree"], Value(2));
         EXPECT_FALSE(find(me, "m-c").isAbsent()) << "the server adds the mail's cards";
       }},
      {"messages/takeMessage", Record{{"messageID", welcome}, {"items", Record{{"potion", 1}}}},
       [&](const Value& me) { EXPECT_EQ(me["status"], Value("NG")) << "a mail gives its attachments once"; }},
      {"story/finishEvent",
       Record{{"eventSID", "ev-1"}, {"routeSID", "A1_R2"}, {"placeSIDs", Value::List{"A1_P2"}},
              {"eventSIDsToBeOpened", Value::List{"ev-2"}}, {"sceneEventSID", "G_ca-cailum"},
              {"cardSIDAsPrerequisite", "card0037-1"}, {"trustPointsToAdd", 30},
              {"itemTypeToBeConsumed", "potion"}, {"quantityToBeConsumed", 1},
              {"itemTypeToBeAcquired", "half_potion"}, {"quantityToBeAcquired", 2}},
       [&](const Value& me) {
         EXPECT_EQ(me["situation"]["storyEvents"]["ev-1"], Value(true));
         // An event that was opened but not yet played is entered as false; the finished one above
         // is true.
         EXPECT_EQ(me["situation"]["storyEvents"]["ev-2"], Value(false));
         EXPECT_EQ((*placeState(me, "A1_P2"))["cleared"], Value(1));
         EXPECT_EQ(me["situation"]["status"]["supportCharacter"], Value("G_ca-cailum"));
         // The points go to the card whose kind the payload names, which is the story card.
         EXPECT_EQ(find(me, story)["trustPoint"], Value(30));
         // One potion is used up, 4 - 1 = 3, and in the same request the two half potions come in.
         EXPECT_EQ(me["stuffs"]["potion"], Value(3));
         EXPECT_EQ(me["stuffs"]["half_potion"], Value(2));
       }},
      {"card/sell", Record{{"cardOwnedIDs", Value::List{"m-c"}}, {"totalPrice", 10}},
       [&](const Value& me) {
         // 600 + 10 = 610, and the card is gone in the same reply.
         EXPECT_EQ(me["money"], Value(610));
         EXPECT_TRUE(find(me, "m-c").isAbsent());
       }},
      {"item/sell_stuff", Record{{"itemTypeSID", "potion"}, {"quantityConsumed", 1}, {"totalPrice", 999999}},
       [&](const Value& me) {
         EXPECT_EQ(me["stuffs"]["potion"], Value(2));
         EXPECT_LT(me["money"].asNumber(), 610 + 999999) << "the catalogue's price, not the payload's";
       }},
      {"battle/win",
       Record{{"placeSID", "A1_P3"}, {"items", Record{{"money", 50}, {"crystal", 3}, {"credit", 1}}}, {"expAcquired", 40}},
       [&](const Value& me) {
         EXPECT_EQ((*placeState(me, "A1_P3"))["cleared"], Value(1));
         // The draw had used up the crystals, so these 3 come from the battle alone; the stones
         // rise from 2 to 3.
         EXPECT_EQ(me["numOfCrystals"], Value(3));
         EXPECT_EQ(me["creditsFree"], Value(3));
         // This total decides the level: the 40 points put the player at level 2, on which the
         // stamina case below relies.
         EXPECT_EQ(me["expTotal"], Value(40));
       }},
      {"story/clearMission", Record{{"placeSID", "A1_P4"}, {"missionNum", 2}, {"items", Record{}}, {"expAcquired", 0}},
       [&](const Value& me) { EXPECT_EQ((*placeState(me, "A1_P4"))["missionNum"], Value(2)); }},
      {"credit/fillStaminaMax", Record{{"num", 999}},
       [&](const Value& me) {
         // One stone is taken, 3 - 1 = 2, although the payload says 999: the number sent does not
         // set the price.
         EXPECT_EQ(me["creditsFree"], Value(2));
         EXPECT_EQ(me["stamina"], Value(21)) << "the level table's maximum at level 2";
       }},
      {"team/setCardOwnedAsAMemberOfTheParty", Record{{"cardOwnedID", spare}, {"teamNum", 1}, {"memberNum", 5}},
       [&](const Value& me) { EXPECT_EQ(me["teamsOwned"]["teams"][size_t{1}].size(), 2u); }},
      {"team/breakup", Record{{"partyNum", 1}},
       [&](const Value& me) { EXPECT_EQ(me["teamsOwned"]["teams"][size_t{1}].size(), 1u); }},
      {"friend/makeRelationBetween", Record{{"username", "player-mio"}},
       [&](const Value& me) { EXPECT_EQ(me["friends"][size_t{0}]["username"], Value("player-mio")); }},
      {"users/addToCounter", Record{{"counterName", "counter"}, {"id2numberToBeAdded", Record{{"stepUp/knight", 2}}}},
       [&](const Value& me) { EXPECT_EQ(me["counter"]["stepUp/knight"], Value(2)); }},
      {"users/initializeCounters", Record{{"counterName", "counter"}},
       [&](const Value& me) { EXPECT_EQ(me["counter"].size(), 0u); }},
      {"users/registerTrapForEnemies",
       Record{{"placeSID", "A1_P2"}, {"dateTimeDeployedAt", "2014-01-01T00:00:00Z"}, {"itemTypeSIDConsumed", "potion"},
              {"catchedAt", nullptr}, {"itemTypeSID2QuantityToGet", Record{{"money", 5}}}},
       [&](const Value& me) {
         // The null from the payload is kept as a null and not dropped; isNull would fail on a
         // missing field.
         EXPECT_TRUE(me["trapsForEnemies"]["A1_P2"]["catchedAt"].isNull());
         // Setting the trap uses up one potion: the sale had left 2, and 1 remains.
         EXPECT_EQ(me["stuffs"]["potion"], Value(1));
       }},
      {"story/setCurrentPosition", Record{{"areasSID", "A1"}, {"placeSID", "A1_P3"}},
       [&](const Value& me) { EXPECT_EQ(me["position"]["placeSID"], Value("A1_P3")); }},
      // The story's partner swap: the knight becomes the partner for nothing.
      {"card/evolve2", Record{{"targetCardOwnedID", story}, {"nextCardSID", "card0038-1"},
                              {"cardOwnedIDs", Value::List{}}, {"moneyToConsume", 0}},
       [&](const Value& me) {
         // The card is still found under its old id, so teams that refer to it stay valid after
         // the swap.
         EXPECT_EQ(find(me, story)["cardSID"], Value("card0038-1"));
         EXPECT_EQ(find(me, story)["trustPoint"], Value(30)) << "the same card, only its kind changed";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.payload.toJson());
    Answer answer = call(a, c.path, c.payload);
    // A refusal also comes with status 200, so this stops the test on transport or key errors
    // only; the check decides about the rest.
    ASSERT_EQ(answer.status, 200);
    c.check(answer.body);
    // A text in "status" marks the refusal, which has no player record to validate. Each served
    // reply has to be a complete record that the client would take.
    if (!answer.body["status"].isText()) expectTheClientAccepts(answer.body);
  }
}

TEST_F(PlayerApiModifiers, EveryModifierPathIsServed) {
  Account a = signUp();
  // The paths come from the rules themselves, so a newly added modifier is tested without a change
  // here.
  for (const auto& path : ModifierRules::paths()) {
    Answer answer = call(a, path, Record{});
    // An empty payload may well be refused; what counts is that the path is known and the answer
    // is a deciphered record. The last line then shows that the account is still valid after all
    // of them.
    EXPECT_NE(answer.status, 404) << path;
    EXPECT_TRUE(answer.body.isRecord()) << path;
  }
  expectTheClientAccepts(me(a));
}

// Other players come from the seeded population and the other accounts,
// with the player fields only.
using PlayerApiQueries = DevServerFixture;

TEST_F(PlayerApiQueries, AnswerWithListsOfOtherPlayers) {
  Account a = signUp();
  call(a, "friend/makeRelationBetween", Record{{"username", "player-ken"}});
  // Turns a reply into the list of usernames and checks each player on the way, so each query that
  // goes through it is validated as well.
  auto names = [](const Answer& answer) {
    std::vector<std::string> out;
    for (const Value& p : answer.body["list"].asList()) {
      // Builds a record from the fields that are public for other players and fills in the two
      // that are not sent, so that the same validation as for the own player can be used.
      expectTheClientAccepts(Value(Record{{"username", p["username"]},
                                         {"position", p["position"]},
                                         {"expTotal", p["expTotal"]},
                                         {"cardBoxMax", p["cardBoxMax"]},
                                         {"cardObjsOwned", p["cardObjsOwned"]},
                                         {"teamsOwned", p["teamsOwned"]},
                                         {"situation", Record{{"storyEvents", Record{}}}},
                                         {"cardSIDsNotReadYetStr", ""}}));
      EXPECT_TRUE(p["money"].isAbsent()) << "own fields stay private";
      out.push_back(p["username"].textOr(""));
    }
    return out;
  };
  using List = std::vector<std::string>;
  EXPECT_EQ(names(call(a, "player/loadFriends")), List{"player-ken"});
  // An unknown id is left out of the list and does not make the query fail.
  EXPECT_EQ(names(call(a, "player/loadByUserIDs", Record{{"userIDs", Value::List{"player-sora", "nobody"}}})),
            List{"player-sora"});
  // The user number is sent as text, because its leading zeros would be lost in a number.
  EXPECT_EQ(names(call(a, "player/loadByUserNumbers", Record{{"userNumbers", Value::List{"000000012"}}})),
            List{"player-ken"});
  List others = names(call(a, "player/loadOthers"));
  EXPECT_TRUE(std::find(others.begin(), others.end(), "npc-hans") != others.end());
  // The caller is not among the others, though his account is in the same store.
  EXPECT_TRUE(std::find(others.begin(), others.end(), a.username) == others.end());
  // The village tavern: players at the caller's place within its levels.
  List bar = names(call(a, "player/loadUsersInBar"));
  EXPECT_TRUE(std::find(bar.begin(), bar.end(), "player-mio") != bar.end());
  // player-sora exists, as the query by id above shows, so its absence here comes from the
  // tavern's conditions on place and level.
  EXPECT_TRUE(std::find(bar.begin(), bar.end(), "player-sora") == bar.end());
  // The payload's numOfUsers sets the size of the answer: two are asked for and two come.
  EXPECT_EQ(names(call(a, "player/loadRequestables", Record{{"numOfUsers", 2}})).size(), 2u);
  EXPECT_EQ(names(call(a, "player/loadTop3Team")).size(), 3u);

  // This is the one record of the category, so the count below is 1 and the ranking holds this
  // account alone.
  call(a, "users/setRecord", Record{{"category", "trainingBasic"}, {"count", 1}, {"combo", 5}, {"score", 300},
                                    {"comboTime", 2}, {"totalTime", 30}});
  EXPECT_EQ(call(a, "player/getNumOfParticipants", Record{{"category", "trainingBasic"}}).body["numOfParticipants"],
            Value(1));
  EXPECT_EQ(names(call(a, "player/loadUsersOrderedByRank",
                       Record{{"category", "trainingBasic"}, {"key", "Score"}, {"page", 0}, {"perPage", 10}})),
            List{a.username});

  // The player himself reports the theft and names who did it. The entry belongs to the place, so
  // the query for A1_P2 finds it and the one for A1_P3 gives an empty list.
  call(a, "users/bePlundered", Record{{"placeSID", "A1_P2"}, {"itemTypeSID", "potion"}, {"quantityConsumed", 1},
                                      {"username", "player-rin"}});
  EXPECT_EQ(names(call(a, "player/getWhoPlunderedMe", Record{{"placeSID", "A1_P2"}})), List{"player-rin"});
  EXPECT_EQ(names(call(a, "player/getWhoPlunderedMe", Record{{"placeSID", "A1_P3"}})), List{});
}

TEST_F(PlayerApiQueries, ADeviceChangeCodeMovesTheAccountOnce) {
  Account old = signUp();
  // Read for the user number, which together with the code identifies the account to be moved.
  const Value oldMe = me(old);
  std::string code = call(old, "users/getKishuhenCode").body["code"].textOr("");
  ASSERT_EQ(code.size(), 9u);
  Account fresh = signUp("55555555");
  // Left without a key on purpose: `call` takes its payload by value and sets "r" on that copy, so
  // each use below goes out with the key that is current then.
  Value move = Record{{"userNumber", oldMe["userNumber"].toText()}, {"kishuhenCode", code}};
  // The right code with another account's number is refused. The move that follows succeeds, so
  // the failed attempt did not use up the code.
  EXPECT_EQ(call(fresh, "users/moveUserData", Record{{"userNumber", "000000001"}, {"kishuhenCode", code}})
                .body["status"],
            Value("NG"));
  Value withKey = move;
  // Records the key before the move, so that this payload is the same request that the next line
  // sends through `call`.
  withKey.set("r", fresh.reqKey);
  EXPECT_EQ(call(fresh, "users/moveUserData", move).body["username"], Value(old.username));
  // Same payload, key and session as the move, so the stored reply comes back although the code is
  // spent.
  EXPECT_EQ(post("users/moveUserData", withKey, fresh.session).body["username"], Value(old.username))
      << "a repeat is replayed";
  // By now `call` has a newer key, so this is a new request, and it meets a code that was already
  // used.
  EXPECT_EQ(call(fresh, "users/moveUserData", move).body["status"], Value("NG")) << "a code moves once";
  // The new device's password now opens the moved account.
  Answer login = post("users/login", Record{{"user", Record{{"login", old.username}, {"password", "55555555"}}}});
  EXPECT_EQ(login.body["username"], Value(old.username));
  // The move replaced the password, so the one from the old device no longer opens the account.
  Answer before = post("users/login", Record{{"user", Record{{"login", old.username}, {"password", "12345678"}}}});
  EXPECT_EQ(before.body["status"], Value("NG"));
  // A new code revokes the earlier one; a repeated request issues a new code.
  std::string first = call(old, "users/getKishuhenCode").body["code"].textOr("");
  // Two calls with the same payload carry different keys, so they are separate requests and the
  // second is not a replay of the first.
  std::string second = call(old, "users/getKishuhenCode").body["code"].textOr("");
  ASSERT_EQ(second.size(), 9u);
  EXPECT_NE(first, second);
  Account third = signUp("66666666");
  // The number is right and the code was never used, so the refusal comes from the newer code
  // having replaced it.
  EXPECT_EQ(call(third, "users/moveUserData", Record{{"userNumber", oldMe["userNumber"].toText()}, {"kishuhenCode", first}})
                .body["status"],
            Value("NG"));
  // The newer code still works after the failed try with the older one, and the account can be
  // moved a second time with it.
  Answer moved = call(third, "users/moveUserData", Record{{"userNumber", oldMe["userNumber"].toText()}, {"kishuhenCode", second}});
  EXPECT_EQ(moved.body["username"], Value(old.username)) << moved.body.toJson();
}

}  // namespace
}  // namespace devserver::testing
