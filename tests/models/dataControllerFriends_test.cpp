// Other players, friends and mail: against the stand-in, and offline from
// player and mail files of the local data source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FacadeFixture.h"
#include "models/dynamics/User.h"
#include "models/io/RESTClientDummy.h"
#include "models/statics/Card.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::dataController;
using qwd::Me;
using qwd::Message;

class FriendsTest : public testfacade::FacadeFixture {
 protected:
  // Each test has a folder of its own, which must live as long as the local client points at it.
  testsupport::TempDir localDir;

  void TearDown() override {
    // The local client keeps its folder in static members. They are reset before the base class
    // finishes, so the next test doesn't inherit a path into a folder that is gone.
    qwd::RESTClientDummy::resetClassState();
    FacadeFixture::TearDown();
  }

  // Server sync off, with these rows as the local "users" and "messages".
  void offline(const Value::List& users, const Value::List& mails) {
    // From here on the data come from the two files instead of the server. Tests that need a
    // signed-in player therefore call signIn() first, while the server still answers.
    qwd::ModelManager::syncRemote = false;
    qwd::RESTClientDummy::cacheDir = localDir.path();
    const auto folder = localDir.path() / qwd::RESTClientDummy::basePath / qwd::RESTClientDummy::UTF8_FOLDER;
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(folder / "users.json") << Value(users).toJson();
    std::ofstream(folder / "messages.json") << Value(mails).toJson();
  }

  // The total experience at which a player reaches `level`.
  static double expForLevel(double level) {
    // Tries experience in steps of 10 on a throwaway player, so the result is the first multiple
    // of 10 that reaches the level and needs no copy of the level formula. If none below ten
    // million does, the answer is -1, which the caller has to check.
    for (double exp = 0; exp < 1e7; exp += 10) {
      qwd::User u(testplayers::playerRecord("probe", exp));
      u.build();
      if (u.level() >= level) return exp;
    }
    return -1;
  }

  static Value mail(const std::string& id, const std::string& to, Record more = {}) {
    Record r{{"messageID", id}, {"sender_id", "bob"}, {"recipient_id", to}, {"subject", "s"}, {"body", "b"}};
    // Extra keys are set last and so replace the defaults above, which is how a test changes the
    // sender.
    for (const auto& [k, v] : more) r.set(k, v);
    return Value(r);
  }
};

// A level that is missing, 0 or not a number becomes 1 in each case. The attached items arrive as
// one text: the brackets are dropped, the rest is split at the comma and the blanks are trimmed,
// which gives "potion" and "sp_potion".
TEST_F(FriendsTest, AMailRecordTakesTheDefaultsOfTheKeysItLacks) {
  struct Case {
    const char* name;
    Record record;
    std::string nickname;
    double level;
    std::string card;
    std::optional<std::vector<std::string>> items;
  } cases[] = {
      {"bare", Record{{"messageID", "m1"}}, "-", 1, "card0037-1", std::nullopt},
      {"level 0", Record{{"messageID", "m2"}, {"senderCardLevel", 0}}, "-", 1, "card0037-1", std::nullopt},
      {"level not a number", Record{{"messageID", "m3"}, {"senderCardLevel", "x"}}, "-", 1, "card0037-1", std::nullopt},
      {"full", Record{{"messageID", "m4"}, {"senderNickname", "ボブ"}, {"senderCardLevel", 12}, {"senderCardSID", "card0001-1"},
                      {"itemSIDsAttachedStr", "[potion, sp_potion ]"}},
       "ボブ", 12, "card0001-1", std::vector<std::string>{"potion", "sp_potion"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Message m(c.record);
    m.build();
    EXPECT_EQ(m.senderNickname, c.nickname);
    EXPECT_EQ(m.senderCardLevel, c.level);
    EXPECT_EQ(m.senderCardSID, c.card);
    // Without the key the list stays unset, which is not the same as an empty list.
    EXPECT_EQ(m.itemSIDsAttached, c.items);
    EXPECT_FALSE(m.cardSIDsAttached);
    EXPECT_EQ(m.numOfCreditsAttached, 0);
    EXPECT_FALSE(m.isRequestForMakingRelation);
  }
  // The message id is the one key here without a default. Its absence is refused by the
  // constructor, before build() is reached.
  EXPECT_THROW(Message(Record{{"subject", "no id"}}), platform::Error);
}

TEST_F(FriendsTest, MailSentToThePlayerIsListedCountedReadAndHidden) {
  signIn();
  EXPECT_EQ(facade->numOfNewMessages(), 0);
  const std::string me = Me::my->username();
  // A player cannot ask himself for friendship (the stand-in refuses it), so
  // both mails are plain; a request between two accounts is walked by the
  // friends road.
  auto first = Message::post("友人申し込み", "<b>承認をお願いします。</b>", {me}, false);
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(first.isFulfilled()) << first.error().message();
  auto second = Message::post("two", "second", {me}, false);
  ASSERT_TRUE(settle(second));
  ASSERT_TRUE(second.isFulfilled()) << second.error().message();
  // Declared before the listener that refers to it, so it is destroyed after it.
  int loads = 0;
  const auto counted = facade->onMailCounted([&loads] { ++loads; });
  EXPECT_EQ(valueOf(facade->getNumOfNewMessages()), 2);
  EXPECT_EQ(facade->numOfNewMessages(), 2);
  EXPECT_EQ(loads, 1) << "the badges hear of the count";

  auto rows = valueOf(facade->messageDataArray());
  // Listing the mails also counts them, so the listener hears of it a second time.
  EXPECT_EQ(loads, 2) << "each load is a count";
  ASSERT_EQ(rows.size(), 2u);
  // The player wrote to himself, so his own name appears as the sender. He isn't his own friend,
  // and the friend flag stays off.
  EXPECT_EQ(rows[0].user_id, me);
  EXPECT_FALSE(rows[0].admin);
  EXPECT_FALSE(rows[0].friend_);
  EXPECT_FALSE(rows[0].autho);
  EXPECT_FALSE(rows[1].autho);
  EXPECT_TRUE(rows[0].new_flg);
  EXPECT_EQ(rows[0].body, "<b>承認をお願いします。</b>") << "kept as sent; pages escape it";
  EXPECT_EQ(rows[0].card.cardSID, "card0037-1");
  EXPECT_EQ(rows[0].cardLevel, 1);
  EXPECT_TRUE(rows[0].card.img);
  EXPECT_TRUE(rows[0].date);

  // A mail read or hidden counts no more at once, before the next load.
  ASSERT_TRUE(settle(Me::my->markMessageRead(rows[0].id)));
  EXPECT_EQ(facade->numOfNewMessages(), 1);
  ASSERT_TRUE(settle(Me::my->hideMessage(rows[1].id)));
  EXPECT_EQ(facade->numOfNewMessages(), 0);
  rows = valueOf(facade->messageDataArray());
  ASSERT_EQ(rows.size(), 1u) << "a hidden mail is not listed";
  EXPECT_FALSE(rows[0].new_flg);
  EXPECT_EQ(facade->numOfNewMessages(), 0) << "a read mail is listed, not counted";
}

TEST_F(FriendsTest, OfflineMailOfAnUnknownSenderCardShowsTheDefaultCard) {
  signIn();
  const std::string me = Me::my->username();
  Record own = Me::my->ownRecord();
  own.set("messageIDsHidden", Value::List{"hidden"});
  own.set("messageIDsRead", Value::List{"read"});
  own.set("friends", Value::List{Record{{"username", "bob"}, {"hasBeenReadBool", 0.0}, {"isFav", 0.0}}});
  become(own);
  // Five mails, of which three are listed: "hidden" is hidden by the player and "someone-else" has
  // another recipient. The list keeps the order of the file.
  offline({}, {mail("unknown-card", me, Record{{"senderCardSID", "no-such-card"}, {"senderCardLevel", 7}}),
               mail("hidden", me), mail("read", me), mail("admin", me, Record{{"sender_id", ""}}),
               mail("someone-else", "nobody")});
  auto rows = valueOf(facade->messageDataArray());
  std::vector<std::string> ids;
  for (const auto& r : rows) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"unknown-card", "read", "admin"}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].card.cardSID, "card0037-1");
  // Only the unknown card is replaced by the default. The sender's level of 7 is kept.
  EXPECT_EQ(rows[0].cardLevel, 7);
  EXPECT_TRUE(rows[0].friend_);
  EXPECT_TRUE(rows[2].admin);
  EXPECT_FALSE(rows[2].friend_);
  // Of the three listed mails "read" doesn't count, which leaves "unknown-card" and "admin". The
  // one new friend is bob, whose entry is still unread.
  EXPECT_EQ(facade->numOfNewMessages(), 2);
  EXPECT_EQ(facade->numOfNewFriends(), 1);
}

TEST_F(FriendsTest, TheFriendFilterKeepsFriendsBelowThePlayersLevelPlusFive) {
  signIn();
  const double myLevel = Me::my->level;
  // The two levels lie on either side of the limit: a friend 4 levels above the player stays in
  // the filtered list, and one 5 levels above drops out.
  const double exp4 = expForLevel(myLevel + 4), exp5 = expForLevel(myLevel + 5);
  ASSERT_GE(exp4, 0);
  ASSERT_GE(exp5, 0);
  Record own = Me::my->ownRecord();
  own.set("friends", Value::List{Record{{"username", "near"}, {"hasBeenReadBool", 1.0}, {"isFav", 1.0}},
                                 Record{{"username", "far"}, {"hasBeenReadBool", 1.0}, {"isFav", 0.0}}});
  become(own);
  // "far" is written first and "stranger" isn't a friend at all. So the test also shows that
  // strangers are dropped and that "near" gets number 0 after filtering, not its place in the
  // file.
  offline({Value(testplayers::playerRecord("far", exp5)), Value(testplayers::playerRecord("near", exp4)),
           Value(testplayers::playerRecord("stranger", 0))},
          {});
  auto all = valueOf(facade->getPartyObjectsOfFriends());
  ASSERT_EQ(all.size(), 2u);
  auto under = valueOf(facade->getPartyObjectsOfFriends(true));
  ASSERT_EQ(under.size(), 1u);
  EXPECT_EQ(under[0].user.username, "near");
  EXPECT_EQ(under[0].user.id, 0);
  EXPECT_TRUE(under[0].user.isFriend);
  EXPECT_TRUE(under[0].user.favorite);
  // The single friend is chosen under the same level limit. That is why it is "near" here, and why
  // nobody is left once "far" is the only friend.
  auto one = valueOf(facade->getPartyObjectOfAnFriend());
  ASSERT_TRUE(one);
  EXPECT_EQ(one->user.username, "near");
  // The player comes first and the filtered friends second, so he is never counted among them.
  auto both = valueOf(facade->getPartyObjectOfMineAndFriendsWhoseLevelIsUnderMinePlus5());
  EXPECT_EQ(both.first.user.username, Me::my->username());
  EXPECT_EQ(both.second.size(), 1u);

  own.set("friends", Value::List{Record{{"username", "far"}, {"hasBeenReadBool", 1.0}, {"isFav", 0.0}}});
  become(own);
  EXPECT_FALSE(valueOf(facade->getPartyObjectOfAnFriend()));
  EXPECT_TRUE(valueOf(facade->getPartyObjectsOfFriends(true)).empty());
}

TEST_F(FriendsTest, OnePlayerByNameOrNumberOrNothing) {
  signIn();
  offline({Value(testplayers::playerRecord("alice", 0))}, {});
  auto alice = valueOf(facade->getPartyObjectByUsername("alice"));
  ASSERT_TRUE(alice);
  EXPECT_EQ(alice->user.id, 0);
  // A lookup by name already includes the detail picture, which the player's own party object gets
  // only in a separate step.
  EXPECT_TRUE(alice->detail_img);
  EXPECT_EQ(alice->user.name_id, "<b>alice</b>") << "kept as the player wrote it";
  // Finding nobody is a normal answer: the promise is fulfilled with an empty value and isn't
  // rejected.
  EXPECT_FALSE(valueOf(facade->getPartyObjectByUsername("nobody")));
  EXPECT_FALSE(valueOf(facade->getPartyObjectByUserNumber(987654321)));
}

TEST_F(FriendsTest, RankingRowsCarryTheRecordValuesOfTheCategoryAndKey) {
  signIn();
  Record ranked = testplayers::playerRecord("ranked", 0);
  // The category and the key together choose the fields: the rank is taken from the combo entry,
  // while count and score belong to the battle category as a whole.
  ranked.set("record", Record{{"trainingBattleRankCombo", 3}, {"trainingBattleCount", 9}, {"trainingBattleScore", 500}});
  offline({Value(ranked)}, {});
  auto rows = valueOf(facade->getPlayersOrderedByRank("battle", 1, 100, "combo", 1, 25));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ext.get("rankOfRecord"), Value(3));
  EXPECT_EQ(rows[0].ext.get("countOfRecord"), Value(9));
  EXPECT_EQ(rows[0].ext.get("scoreOfRecord"), Value(500));
  // The record has a rank for combos but no combo value, and the row must leave that key out
  // instead of showing 0.
  EXPECT_FALSE(rows[0].ext.has("comboOfRecord")) << "an absent value stays absent";
}

TEST_F(FriendsTest, TheStubsAnswerWithoutARequest) {
  const size_t before = server->calls().size();
  // A fixed number that doesn't depend on any player, so the test needs no sign-in.
  EXPECT_EQ(valueOf(facade->getNumberOfActiveFriends()), 12);
  EXPECT_TRUE(facade->friendResposeArray().empty());
  EXPECT_EQ(server->calls().size(), before);
}

TEST_F(FriendsTest, PlayerQueriesAgainstTheStandIn) {
  signIn();
  auto requestables = valueOf(facade->getPartyObjectsOfRequestables(1));
  // The argument is an upper limit. Fewer players are fine, so an empty list passes too.
  EXPECT_LE(requestables.size(), 1u);
  auto npcs = valueOf(facade->npcList());
  auto again = valueOf(facade->npcList());
  EXPECT_EQ(npcs.size(), again.size());
  size_t loads = 0;
  // A true comparison adds 1. The count is taken before the top three are asked for, so requests
  // made further down can't change it.
  for (const auto& call : server->calls()) loads += call.path == "player/loadOthers";
  EXPECT_EQ(loads, 1u) << "the non-player characters are fetched once per run";
  auto top3 = valueOf(facade->getTop3PartyObjectsWithMemberObjects());
  for (size_t i = 0; i < top3.size(); ++i) {
    // The ranking is numbered from 0 in the order of the list. Fewer than three players are
    // accepted.
    EXPECT_EQ(top3[i].user.id, static_cast<double>(i));
    EXPECT_TRUE(top3[i].memberObjects);
  }
  valueOf(facade->getPlayers());
}

}  // namespace
