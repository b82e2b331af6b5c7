// The player queries against a loopback game server speaking the wire cipher.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "models/ModelManager.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/dynamics/User.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientDummy.h"
#include "models/statics/Place.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"
#include "support/ValuePrint.h"
#include "support/WireFixture.h"

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::User;
using qwd::UserGroup;
using testplayers::playerRecord;

using Names = std::vector<std::string>;

// Keeps the order of the list, so comparing with the expected names checks the ordering too.
Names names(const User::List& list) {
  Names out;
  for (const auto& u : list) out.push_back(u->username());
  return out;
}
Names names(const UserGroup& g) { return names(g.toArray()); }
// A null player becomes an empty list, which lets one-player and many-player queries share one
// expected type.
Names names(const std::shared_ptr<User>& u) { return u ? Names{u->username()} : Names{}; }

Value players(std::initializer_list<const char*> usernames) {
  Value::List list;
  for (const char* n : usernames) list.emplace_back(playerRecord(n));
  return Value(std::move(list));
}

// Runs the player queries against the fixture's server, which answers each path from a table of
// canned replies. A test fills the table with reply(), starts a query, settles it with await() or
// failure(), and then may look at what was sent with lastRequest().
class UserQueriesTest : public testsupport::WireFixture {
 protected:
  void SetUp() override {
    // Building a player looks up its cards and places by id, so the catalogue has to be there
    // before any test builds one or receives one in a reply.
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, dir.path()), "");
    qwd::RESTClient::resetJobManager();
    // The flag is static and the offline tests turn it off, so it is set again for each test.
    qwd::ModelManager::syncRemote = true;
    server.onRequest([this](const httplib::Request& req, httplib::Response& res) {
      // The handler can run on a server thread while the test calls reply(), so both take the lock
      // before touching replies_.
      std::lock_guard lock(mutex_);
      auto it = replies_.find(req.path);
      // Leaves the body empty when the path has no reply or an absent one; the list queries read
      // that as no players, not as a failure.
      if (it == replies_.end() || it->second.isAbsent()) return;
      res.set_content(encipher(it->second.toJson()), "text/plain");
    });
  }
  void TearDown() override {
    qwd::RESTClient::resetJobManager();
    testplayers::unloadBundledCatalogue();
  }

  // Answers "/v1/" + path with `reply` (absent: an empty body).
  void reply(const std::string& path, Value reply) {
    std::lock_guard lock(mutex_);
    replies_["/v1/" + path] = std::move(reply);
  }

  // Pumps the loop until the promise settles and returns its value. A rejection is recorded as a
  // test failure and yields an empty T, so the test goes on without reading a value that is not
  // there; T must therefore be default constructible.
  template <class T>
  T await(const Promise<T>& p) {
    EXPECT_TRUE(pump(p)) << "the query settles";
    if (p.isRejected()) ADD_FAILURE() << p.error().message();
    return p.isFulfilled() ? p.value() : T{};
  }
  // The counterpart of await() for queries that should fail. A fulfilled promise gives a marker
  // text that matches no expected message, so the caller's comparison fails and shows what
  // happened.
  template <class T>
  std::string failure(const Promise<T>& p) {
    EXPECT_TRUE(pump(p)) << "the query settles";
    return p.isRejected() ? p.error().message() : "(fulfilled)";
  }

  // The path and the deciphered payload of the last request (absent when
  // the request carried none).
  std::pair<std::string, Value> lastRequest() const {
    auto seen = server.requests();
    if (seen.empty()) return {"", Value()};
    const auto& r = seen.back();
    return {r.path, r.body.empty() ? Value() : Value::fromJson(decipher(r.body))};
  }

  testsupport::TempDir dir;
  std::mutex mutex_;
  // Keyed by the full request path, "/v1/" included, because the handler looks up req.path as it
  // arrives. Guarded by mutex_.
  std::map<std::string, Value> replies_;
};

TEST_F(UserQueriesTest, EachQuerySendsItsPathAndPayloadAndReadsItsReply) {
  User me(playerRecord("alice"));
  me.build();
  auto place = qwd::Place::findOneBySID("A1_P1");
  ASSERT_TRUE(place);
  struct Case {
    const char* path;
    Value payload;
    // Each query is reduced to a promise of names, so that results of a single player, a list and
    // a group fit in one table.
    std::function<Promise<Names>()> run;
    Names expected;
  };
  // A payload of Value() stands for a request without a body, while Record{} stands for an empty
  // record that is sent. The one-player queries expect just "bob", the first of the two players in
  // the reply.
  const std::vector<Case> cases = {
      {"player/loadByUserIDs", Record{{"userIDs", Value::List{"bob"}}},
       [] { return User::loadOneByUsername("bob").then([](const std::shared_ptr<User>& u) { return names(u); }); },
       {"bob"}},
      {"player/loadByUserNumbers", Record{{"userNumbers", Value::List{123.0}}},
       [] { return User::loadOneByUserNumber(123).then([](const std::shared_ptr<User>& u) { return names(u); }); },
       {"bob"}},
      {"player/loadRequestables", Record{{"numOfUsers", 3.0}},
       [] { return User::loadRequestables(3).then([](const User::List& l) { return names(l); }); },
       {"bob", "carol"}},
      {"player/loadUsersOrderedByRank",
       Record{{"category", "trainingBasic"}, {"from", 0.0}, {"quantity", 10.0}, {"key", "Score"}, {"page", 1.0}, {"perPage", 5.0}},
       [] {
         return User::loadUsersOrderedByRank("trainingBasic", 0, 10, "Score", 1, 5).then([](const UserGroup& g) {
           return names(g);
         });
       },
       {"bob", "carol"}},
      {"player/loadTop3Team", Record{},
       [] { return User::loadTop3Team().then([](const UserGroup& g) { return names(g); }); },
       {"bob", "carol"}},
      {"player/loadUsersInBar", Value(),
       [place] { return User::loadUsersInBar(*place, "alice").then([](const UserGroup& g) { return names(g); }); },
       {"bob", "carol"}},
      {"player/loadFriends", Value(),
       [&me] { return me.loadFriends().then([](const UserGroup& g) { return names(g); }); },
       {"bob", "carol"}},
      {"player/loadOthers", Value(),
       [&me] { return me.loadUsersInCastle().then([](const User::List& l) { return names(l); }); },
       {"bob", "carol"}},
      {"player/getWhoPlunderedMe", Record{{"placeSID", "A1_P2"}},
       [&me] { return me.getWhoPlunderedMe("A1_P2").then([](const std::shared_ptr<User>& u) { return names(u); }); },
       {"bob"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The list form and the bare list give the same players.
    for (Value answer : {Value(Record{{"list", players({"bob", "carol"})}}), players({"bob", "carol"})}) {
      // The reply must be in place before run() starts the request, since the handler reads the
      // table when the request arrives.
      reply(c.path, answer);
      EXPECT_EQ(await(c.run()), c.expected);
      auto [path, payload] = lastRequest();
      EXPECT_EQ(path, std::string("/v1/") + c.path);
      EXPECT_EQ(payload, c.payload);
      // Even a one-player query leaves both players of the reply here. The list is also the same
      // after every run, so repeated queries do not pile up duplicates.
      EXPECT_EQ(names(User::instances), (Names{"bob", "carol"}));
      EXPECT_EQ(User::findOneBySID("carol")->username(), "carol");
    }
    // No players: an empty list, or nobody for the one-player queries.
    for (Value answer : {Value(Value::List{}), Value(Record{{"list", Value::List{}}}), Value()}) {
      reply(c.path, answer);
      EXPECT_EQ(await(c.run()), Names{});
    }
  }
  // The last bar query got no players, so the entry kept under the place's id follows the latest
  // reply and does not hold on to bob and carol.
  EXPECT_EQ(names(User::usersInBar.at("A1_P1")), Names{});
}

TEST_F(UserQueriesTest, ABrokenRecordIsLeftOutOfItsListAndLoggedByUsername) {
  auto broken = playerRecord("mallory");
  // The team names a card that is not among the record's cards, so the build refuses this player
  // although the rest of the record is whole.
  broken.at("teamsOwned").set("teams", Value::List{Value::List{"not-owned"}});
  // A marker to search the log for: the failure line may name the player but must not spill other
  // fields of its record.
  broken.set("password", "hunter2-secret");
  // Two of the four entries fail in different ways, one in the build and one by not being a record
  // at all. Both are dropped, and the remaining two keep their order.
  Value::List list{Value(playerRecord("bob")), Value(broken), Value("not a record"), Value(playerRecord("carol"))};
  reply("player/loadTop3Team", Record{{"list", Value(list)}});
  platform::LogCapture log;
  EXPECT_EQ(names(await(User::loadTop3Team())), (Names{"bob", "carol"}));
  // Other lines may be logged as well, so the expected one is searched for among them, while the
  // marker must be missing from each line.
  bool named = false;
  for (const auto& line : log.lines()) {
    named = named || line == "Userインスタンスのビルドに失敗しました。 username:mallory";
    EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
  }
  EXPECT_TRUE(named);
  EXPECT_EQ(names(User::instances), (Names{"bob", "carol"}));

  // A one-player query whose only record is broken fails; it is not "nobody".
  reply("player/loadByUserIDs", Value::List{Value(broken)});
  EXPECT_EQ(failure(User::loadOneByUsername("mallory")), User::GROUP_BUILD_FAILED);
  // A reply that holds no list of players is refused.
  reply("player/loadTop3Team", Record{{"players", 1.0}});
  EXPECT_EQ(failure(User::loadTop3Team()), "player/loadTop3Team : the reply holds no list of players");
  // A text in place of the list gets the same refusal as a record without one; neither is taken
  // for an empty list.
  reply("player/loadTop3Team", Value("players"));
  EXPECT_EQ(failure(User::loadTop3Team()), "player/loadTop3Team : the reply holds no list of players");
}

TEST_F(UserQueriesTest, QueriesInFlightEachResolveTheirOwnPlayers) {
  reply("player/loadTop3Team", players({"bob"}));
  reply("player/loadRequestables", players({"carol", "dave"}));
  // All three queries start before the loop is pumped, so they are pending together.
  auto top = User::loadTop3Team();
  auto requestables = User::loadRequestables(2);
  auto first = User::loadOneByUsername("erin");
  // Set after the call but before the first pump. The request must not reach the server ahead of
  // this line, or the empty body would read as nobody and erin would be missing.
  reply("player/loadByUserIDs", players({"erin"}));
  // User::instances is shared by the queries, so a result read from it at the end could show
  // another query's players; each promise has to carry its own.
  EXPECT_EQ(names(await(top)), (Names{"bob"}));
  EXPECT_EQ(names(await(requestables)), (Names{"carol", "dave"}));
  EXPECT_EQ(names(await(first)), (Names{"erin"}));
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(UserQueriesTest, ComputerPlayersAreAskedForOnce) {
  auto npc = playerRecord("npc1");
  npc.set("isNpcBool", 1.0);
  reply("player/loadOthers", Value::List{Value(npc)});
  EXPECT_EQ(names(await(User::loadNpc())), (Names{"npc1"}));
  // The reply now names another player, so a second request would show in the names as well as in
  // the request count.
  reply("player/loadOthers", players({"bob"}));
  EXPECT_EQ(names(await(User::loadNpc())), (Names{"npc1"}));
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(names(*User::npcUsers), (Names{"npc1"}));
}

TEST_F(UserQueriesTest, CountsAndAccountCalls) {
  reply("player/getNumOfParticipants", Record{{"numOfParticipants", 42.0}});
  EXPECT_EQ(await(User::getNumOfParticipants("trainingBasic")), 42);
  EXPECT_EQ(lastRequest().second, Value(Record{{"category", "trainingBasic"}}));
  // A reply without the count is refused; reading it as 0 would look like a contest nobody
  // entered.
  reply("player/getNumOfParticipants", Record{{"status", "OK"}});
  EXPECT_EQ(failure(User::getNumOfParticipants("trainingBasic")), "numOfParticipants : NaNです");

  reply("users/getKishuhenCode", Record{{"kishuhenCode", "X1234"}});
  EXPECT_EQ(await(User::getKishuhenCode())["kishuhenCode"], Value("X1234"));
  EXPECT_EQ(lastRequest(), (std::pair<std::string, Value>{"/v1/users/getKishuhenCode", Value(Record{})}));
  reply("users/moveUserData", Record{{"username", "alice"}});
  // The user number travels as text, because as a number 000000123 would lose its leading zeros
  // and become 123.
  EXPECT_EQ(await(User::moveUserData("000000123", "1234"))["username"], Value("alice"));
  EXPECT_EQ(lastRequest().second, Value(Record{{"userNumber", "000000123"}, {"kishuhenCode", "1234"}}));
  // A failed request fails the query with the client's reason.
  reply("player/loadTop3Team", Record{{"status", "NG"}});
  // The status is judged before the list is looked for: otherwise this reply, which has no list
  // either, would give the "holds no list of players" message.
  EXPECT_EQ(failure(User::loadTop3Team()), qwd::RESTClient::NG_ERROR);
}

TEST_F(UserQueriesTest, DeeplyNestedOrHugeRepliesNeverCrash) {
  // A list nested 20000 levels deep; a parser that recurses once per level without a limit could
  // run out of stack on it.
  std::string deep = std::string(20000, '[') + std::string(20000, ']');
  // Replaces the table-driven handler, so the raw text goes out without first being built and
  // serialised as a Value of the same depth.
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    res.set_content(encipher("{\"list\":[{\"username\":\"x\",\"record\":" + deep + "}]}"), "text/plain");
  });
  auto p = User::loadTop3Team();
  ASSERT_TRUE(pump(p));
  // Either outcome passes. The lone record lacks required fields, so a reply that parses must give
  // no players, and a reply that is refused must come with a message.
  if (p.isFulfilled()) EXPECT_EQ(names(p.value()), Names{});
  else EXPECT_FALSE(p.error().message().empty());
}

// With server sync off the queries read the local players and filter them.
class UserQueriesOfflineTest : public UserQueriesTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first: it turns syncRemote on, and calling it after the lines
    // below would undo the offline setting.
    UserQueriesTest::SetUp();
    // These paths are static, so the old values are kept here for TearDown to put back before
    // other tests use them.
    savedDir_ = qwd::RESTClientDummy::cacheDir;
    savedBase_ = qwd::RESTClientDummy::basePath;
    qwd::RESTClientDummy::cacheDir = local.path();
    qwd::RESTClientDummy::basePath = "data/";
    qwd::ModelManager::dataSource = "local";
    qwd::ModelManager::syncRemote = false;
    const auto folder = local.path() / "data" / std::string(qwd::RESTClientDummy::UTF8_FOLDER);
    std::filesystem::create_directories(folder);
    auto npc = playerRecord("npc1", 0);
    npc.set("isNpcBool", 1.0);
    // The other records carry the text "123", so a search for 7 has exactly one match.
    npc.set("userNumber", 7.0);
    auto far = playerRecord("dave", 0);
    // Same area as the rest but another place, which keeps dave out of the bar of A1_P1.
    far.set("position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P2"}});
    auto strong = playerRecord("erin", 1e7);  // beyond the tavern's levels
    Value::List all{Value(playerRecord("alice")), Value(playerRecord("bob")), Value(playerRecord("carol")),
                    Value(npc), Value(far), Value(strong)};
    std::ofstream(folder / "users.json") << Value(all).toJson();
  }
  void TearDown() override {
    qwd::RESTClientDummy::cacheDir = savedDir_;
    qwd::RESTClientDummy::basePath = savedBase_;
    UserQueriesTest::TearDown();
  }

  testsupport::TempDir local;
  std::filesystem::path savedDir_;
  std::string savedBase_;
};

TEST_F(UserQueriesOfflineTest, FiltersTheLocalPlayersOnTheDevice) {
  User me(playerRecord("alice"));
  me.build();
  EXPECT_EQ(names(await(User::loadOneByUsername("carol"))), (Names{"carol"}));
  EXPECT_EQ(names(await(User::loadOneByUsername("nobody"))), Names{});
  EXPECT_EQ(names(await(User::loadOneByUserNumber(7))), (Names{"npc1"}));
  EXPECT_EQ(names(await(User::loadNpc())), (Names{"npc1"}));
  // Of the six local players alice is left out by name, dave by place and erin by level; the other
  // three keep the order of the file.
  EXPECT_EQ(names(await(User::loadUsersInBar(*qwd::Place::findOneBySID("A1_P1"), "alice"))),
            (Names{"bob", "carol", "npc1"}));
  EXPECT_EQ(names(await(me.loadFriends())), (Names{"bob", "carol"}));
  // Everyone but the friends bob and carol is listed, and alice herself is not left out.
  EXPECT_EQ(names(await(me.loadUsersInCastle())), (Names{"alice", "npc1", "dave", "erin"}));
  // The robber of a place is the one this record names there; nobody where
  // none is named, not merely the first local player.
  auto robbed = playerRecord("alice");
  robbed.set("plunderedBy", Record{{"A1_P3", "carol"}});
  User victim(robbed);
  victim.build();
  EXPECT_EQ(names(await(victim.getWhoPlunderedMe("A1_P3"))), (Names{"carol"}));
  EXPECT_EQ(names(await(victim.getWhoPlunderedMe("A1_P2"))), Names{});
  EXPECT_EQ(names(await(me.getWhoPlunderedMe("A1_P3"))), Names{});
  // Confirms that the answers came from the device: one request slipping through to the server
  // would make this 1.
  EXPECT_EQ(server.requestCount(), 0u);
}

// Offline the weekly top three are ranked on the device, as the server ranks
// its accounts: by team value, highest first, three at most; the signed-in
// player counts with its own value, not that of a local copy of it.
TEST_F(UserQueriesOfflineTest, TheTopThreeTeamsAreRankedOnTheDeviceWithTheSignedInPlayer) {
  const auto file = local.path() / "data" / std::string(qwd::RESTClientDummy::UTF8_FOLDER) / "users.json";
  const auto withValue = [](const char* name, std::optional<double> value) {
    auto r = playerRecord(name);
    if (value) r.set("totalValueOfMainTeam", *value);
    return r;
  };
  // In the second case the local copy of alice, 9999, gives way to her own 700. The ranking is
  // then carol 900, alice 700, bob 500, and dave with 100 falls off the end.
  struct Case {
    const char* name;
    std::optional<Value::List> localPlayers;  // none: no local list of players
    std::optional<double> mine;
    Names top;
  } cases[] = {
      {"no local players: the player alone", std::nullopt, 700, {"alice"}},
      {"the three highest, the player's own value over its local copy",
       Value::List{Value(withValue("alice", 9999)), Value(withValue("bob", 500)), Value(withValue("carol", 900)),
                   Value(withValue("dave", 100))},
       700,
       {"carol", "alice", "bob"}},
      {"values absent count as none: the player first, then the local order",
       Value::List{Value(withValue("bob", std::nullopt)), Value(withValue("carol", std::nullopt)),
                   Value(withValue("dave", std::nullopt))},
       std::nullopt,
       {"alice", "bob", "carol"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp has already written a file here, and the previous case may have too; without the
    // removal the case with no local players would still find one.
    std::filesystem::remove(file);
    if (c.localPlayers) std::ofstream(file) << Value(*c.localPlayers).toJson();
    auto me = std::make_shared<User>(withValue("alice", c.mine));
    me->build();
    EXPECT_EQ(names(await(User::loadTop3Team(me))), c.top);
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
