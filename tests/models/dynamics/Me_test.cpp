// The signed-in player against the game-server stand-in on loopback (wire
// cipher on), and offline with its local twins.
#include "support/StoreProof.h"
#include "models/dynamics/Me.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DevServer.h"
#include "MailRules.h"
#include "models/ModelManager.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/PlayerRecords.h"
#include "connector/Utils.h"
#include "models/dynamics/CardOwned.h"
#include "models/io/Crypt.h"
#include "models/io/DeviceStorageFailure.h"
#include "models/io/LocalKVS.h"
#include "models/io/PasswordVault.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/Area.h"
#include "models/statics/Card.h"
#include "models/statics/InitialUser.h"
#include "models/statics/Place.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/SignedInPlayer.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "support/LoopbackServer.h"
#include "support/NetFixture.h"
#include "models/dynamics/MeStandInFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "support/ValuePrint.h"
#include "support/StandIn.h"

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::Me;
using devserver::FaultSwitch;


// Tells what it saw, in order, into a shared journal.
class JournalObserver : public qwd::MeObserver {
 public:
  // The journal is held by reference, so it must outlive the observer. In these tests it is a
  // member of the fixture. Several observers write into the same journal, which makes their order
  // of notification visible, as in {"first", "second"}.
  JournalObserver(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  // One entry per call, so a test can tell from the length of the journal how often it was
  // notified, and from the names by whom.
  void update() override { journal_.push_back(name_); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

// A file that cannot be opened gives an empty string and no error. Binary mode keeps the bytes as
// they are, which matters for the key file: it is read here once and written back byte for byte
// between the cases of the damaged-password test.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The client's data directory with the bundled catalogue, and the stand-in
// on a port of its own with its own data folder.
class MeTest : public testplayers::MeStandInFixture {
 protected:
  // Shared by all observers made through observer(). It is not emptied between steps, so a test
  // that judges a single call clears it just before that call.
  std::vector<std::string> journal;

  // Creates the device account, logs in and builds the player.
  void signUp() {
    // The three steps depend on each other: initialize() makes the account and stores its
    // credentials, login() without arguments uses those stored credentials, and createInstance()
    // builds from the reply the player that tests then reach through Me::my. An ASSERT in this
    // helper ends the helper and not the test that called it, so the first failure reported is the
    // one to look at.
    auto created = Me::initialize();
    ASSERT_TRUE(settle(created));
    ASSERT_TRUE(created.isFulfilled()) << created.error().message();
    auto raw = Me::login();
    ASSERT_TRUE(settle(raw));
    ASSERT_TRUE(raw.isFulfilled()) << raw.error().message();
    ASSERT_TRUE(raw.value().isRecord());
    Me::createInstance(raw.value().asRecord());
  }

  // The caller has to hold the returned pointer for as long as it wants to be told. The player's
  // list does not keep an observer alive: one whose last pointer is gone drops out of the
  // notifications, which is why tests store the result even where they never use it again.
  std::shared_ptr<JournalObserver> observer(const std::string& name) {
    auto o = std::make_shared<JournalObserver>(journal, name);
    // Attached to the player of this moment. Later calls put a new player object into Me::my, and
    // the list is carried over to it.
    Me::my->attach(o);
    return o;
  }
};

TEST_F(MeTest, SignUpStoresTheAccountWithItsPasswordProtectedAndLogsIn) {
  ASSERT_FALSE(Me::isRegistered());
  signUp();
  ASSERT_TRUE(Me::my);
  EXPECT_TRUE(Me::isRegistered());
  // The name is read back from the device store and not taken from the player, so the next check
  // ties the stored account to the one signed in.
  const std::string username = qwd::LocalKVS::load("username").asText();
  EXPECT_EQ(Me::my->username(), username);
  EXPECT_TRUE(Me::my->isBuilt());
  EXPECT_GT(Me::my->cardsOwned().length(), 0u);
  EXPECT_TRUE(qwd::RESTClientRails::reqKey.has_value());
  // The whole value is compared and not just the login, so a password or any other key added
  // beside "login" would fail here.
  EXPECT_EQ(Me::credentials, Value(Record{{"user", Record{{"login", username}}}})) << "no password kept";
  EXPECT_EQ(qwd::SignedInPlayer::current()->level(), Me::my->level);

  // The password: a whole number 1 ... 100000001, stored only enciphered.
  const std::string stored = qwd::LocalKVS::load("password").asText();
  // The clear text is recovered only to have something to search for in the checks below. It must
  // not be empty, since an empty needle is found in every string.
  const std::string clear = qwd::PasswordVault::unprotect(stored);
  ASSERT_FALSE(clear.empty());
  EXPECT_EQ(clear.find_first_not_of("0123456789"), std::string::npos);
  // With digits only and no leading zero, the text "0" is ruled out as well, and the text has
  // exactly one spelling for its number.
  EXPECT_NE(clear[0], '0');
  EXPECT_GE(std::stod(clear), 1);
  EXPECT_LE(std::stod(clear), 100000001);
  EXPECT_EQ(stored.find(clear), std::string::npos);
  // Values still held in memory must reach the disk first. Otherwise the search through the files
  // could pass simply because nothing had been written yet.
  qwd::LocalKVS::flush();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(clientDir.path()))
    if (entry.is_regular_file()) {
      // The password is searched for with its quotation marks, as it would stand in JSON text. A
      // short password such as 7 would otherwise match nearly any file by chance, while "7" in
      // quotes matches only a complete text value.
      EXPECT_EQ(readFile(entry.path()).find("\"" + clear + "\""), std::string::npos) << entry.path();
    }
  struct stat info {};
  // The mode also carries the file type, so it is masked with 0777 before the comparison. What is
  // left must be exactly read and write for the owner and nothing for group or others.
  ASSERT_EQ(::stat(qwd::PasswordVault::keyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A second login with the stored credentials works, and reload notifies.
  auto a = observer("a");
  // Logging in again leaves the journal empty; the single "a" expected at the end comes from the
  // reload. If login notified too, the journal would hold two entries.
  auto again = Me::login();
  ASSERT_TRUE(settle(again));
  EXPECT_TRUE(again.isFulfilled());
  auto reload = Me::reload();
  ASSERT_TRUE(settle(reload));
  EXPECT_TRUE(reload.isFulfilled());
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

// The record "users/me" answers must be the account just signed in: a
// server that answers with another player's record (a session of another
// account) is refused; the own record is taken.
TEST_F(MeTest, ARecordOfAnotherAccountThanTheOneSignedInIsRefused) {
  testsupport::LoopbackServer hostile;
  std::string owner;
  // The handler captures owner by reference, so each round of the loop below changes whose record
  // the server shows without a new server. The login request itself gets an empty object. The
  // account name appears only in the record that is fetched next, and that is where the check has
  // to take place.
  hostile.onRequest([&](const httplib::Request& req, httplib::Response& res) {
    const std::string body = req.path.ends_with("users/login") ? "{}" : Value(Record{{"username", owner}, {"level", 3}}).toJson();
    // Replies are enciphered as the client expects them. A plain body would already fail at
    // deciphering and never reach the comparison of the names.
    res.set_content(qwd::Crypt::encryptSimple(body), "application/json");
  });
  // The endpoint is a static shared by the whole process, so the former address is kept and put
  // back after the loop.
  const std::string saved = qwd::RESTClientRails::endpoint;
  qwd::RESTClientRails::endpoint = hostile.url("v1/");
  // An empty name has to be refused just like a foreign one: a record that names nobody does not
  // count as a match. The last entry is the name used for the login below, and it shows that the
  // refusal comes from the name and not from this server as such.
  for (const char* shown : {"another-player", "", "me"}) {
    SCOPED_TRACE(shown);
    owner = shown;
    auto login = Me::login("me", "pw");
    ASSERT_TRUE(settle(login));
    if (owner == "me") {
      ASSERT_TRUE(login.isFulfilled()) << login.error().message();
      EXPECT_EQ(login.value()["username"], Value("me"));
    } else {
      ASSERT_TRUE(login.isRejected());
      EXPECT_NE(login.error().message().find("another account"), std::string::npos) << login.error().message();
    }
  }
  qwd::RESTClientRails::endpoint = saved;
}

TEST_F(MeTest, AStoredPasswordThatCannotBeReadBackFailsTheLoginClearly) {
  signUp();
  const auto key = qwd::PasswordVault::keyFile();
  // Each case damages one part of the stored account, either the key file or the enciphered text,
  // and names the start of the message that the login must give. The actions capture the key path
  // by reference and run later, in the loop.
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* message;
  } cases[] = {
      {"key file open to others", [&] { std::filesystem::permissions(key, std::filesystem::perms(0644)); },
       qwd::PasswordVault::KEY_FILE_TOO_OPEN},
      {"key file damaged", [&] { std::ofstream(key, std::ios::trunc) << "short"; }, qwd::PasswordVault::KEY_FILE_DAMAGED},
      {"key file missing", [&] { std::filesystem::remove(key); }, qwd::PasswordVault::KEY_FILE_OPEN},
      {"stored text damaged", [&] { qwd::LocalKVS::save("password", Value("g1:????")); },
       qwd::PasswordVault::STORED_DAMAGED},
  };
  // Both originals are taken before the first case does its damage. Every round restores from
  // these two copies, so a case never inherits the damage of the one before it.
  const Value stored = qwd::LocalKVS::load("password");
  const std::string keyBytes = readFile(key);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    auto login = Me::login();
    ASSERT_TRUE(settle(login));
    ASSERT_TRUE(login.isRejected());
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix. The message may go on after the expected text, and the full text is printed on
    // failure.
    EXPECT_EQ(login.error().message().rfind(c.message, 0), 0u) << login.error().message();
    // Put the account back as it was for the next case.
    std::filesystem::remove(key);
    {
      // The file is made anew after the removal, so its mode comes from the process defaults. The
      // permissions are therefore narrowed to 0600 afterwards; without that step the next login
      // could be refused because the key file is open to others, whatever its case meant to show.
      std::ofstream out(key, std::ios::binary);
      out << keyBytes;
    }
    std::filesystem::permissions(key, std::filesystem::perms(0600));
    qwd::LocalKVS::save("password", stored);
  }
  // With everything restored the login works again, so none of the failures above left a lasting
  // mark on the account.
  auto login = Me::login();
  ASSERT_TRUE(settle(login));
  EXPECT_TRUE(login.isFulfilled());
}

// The sign-up on a device that cannot keep its account: with the disk full
// before the request nothing is sent; with the store unwritable after it the
// sign-up fails and its repeat is the same request, which the stand-in
// answers with the account it made.
TEST_F(MeTest, ASignUpTheDeviceCannotKeepFailsClearlyAndItsRepeatMakesNoSecondAccount) {
  auto creates = [&] {
    size_t n = 0;
    for (const auto& c : server->calls()) n += c.path == "users/create" && c.outcome == "ok";
    return n;
  };
  // Uses the store once while files may still grow, so that its first use in this test does not
  // fall under the limit set below.
  qwd::LocalKVS::load("username");
  platform::LogCapture quiet;
  {
    // The limit lasts as long as this object, hence the block. The attempt has to be settled
    // inside it, because the write that should fail happens while the promise is being worked off.
    testsupport::FileSizeLimit full(1024);
    auto refused = Me::initialize();
    ASSERT_TRUE(settle(refused));
    ASSERT_TRUE(refused.isRejected());
    EXPECT_EQ(qwd::DeviceStorageFailure::noticeOf(refused.error()), qwd::DeviceStorageFailure::CREDENTIALS_NOTICE);
  }
  // Shows the order inside initialize(): the password is stored before anything is sent. Were the
  // request sent first, the server would hold an account whose credentials the device had lost.
  EXPECT_EQ(creates(), 0u) << "an account was made that the device could not keep";

  // The password is kept; then, while the request is on its way, another
  // writer holds the store (the stand-in runs in this process, so a full disk
  // here would stop it too).
  auto lost = Me::initialize();
  {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((platform::DataDirectory::root() / "qwd-app.sqlite").c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps other connections from writing until
    // it is rolled back. The reply with the new username therefore arrives at a store that cannot
    // take it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The result is kept in a variable and asserted only after the rollback and the close. An
    // ASSERT at this point would leave the function at once, with the store still locked and the
    // handle open.
    const bool settled = settle(lost);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(settled);
  }
  ASSERT_TRUE(lost.isRejected());
  EXPECT_EQ(qwd::DeviceStorageFailure::noticeOf(lost.error()), qwd::DeviceStorageFailure::CREDENTIALS_NOTICE) << lost.error().message();
  // A stored password alone is no registration. The account counts as registered only once its
  // username has been kept too.
  EXPECT_FALSE(Me::isRegistered());
  auto again = Me::initialize();
  ASSERT_TRUE(settle(again));
  ASSERT_TRUE(again.isFulfilled()) << again.error().message();
  // Two requests reached the server, the lost one and its repeat, yet only one of them made an
  // account. A count of 2 would mean that the repeat was treated as a new sign-up.
  EXPECT_EQ(creates(), 1u);
  // initialize() resolves with the username, and the same name must now be in the store, since the
  // login that follows takes its credentials from there.
  EXPECT_EQ(qwd::LocalKVS::load("username"), Value(again.value()));
  auto login = Me::login();
  ASSERT_TRUE(settle(login));
  EXPECT_TRUE(login.isFulfilled());
}

// One modifier method: what it is called with, and what the player shows
// afterwards, judged against the player before it. `twinDoesNothing`: the
// offline twin leaves the player as it was, where the server changes it.
// `serverOnly`: what the server changes beyond the offline twin.
struct ModifierCase {
  const char* name;
  // `other`: the username of a second account on the server.
  std::function<Promise<void>(Me&, const std::string& other)> call;
  // "before" is a copy of the player made ahead of the call, "after" is the player in Me::my once
  // the promise has settled. Most expectations are differences between the two, because the cases
  // run one after another on the same account.
  std::function<void(const Me& before, const Me& after)> expect;
  // When this is set, the offline run skips "expect" altogether; it still requires that the call
  // succeeds and that an observer is told.
  bool twinDoesNothing = false;
  // Checked in addition to "expect" and only in the online run. Left empty, nothing more is
  // checked.
  std::function<void(const Me& before, const Me& after)> serverOnly = {};
};

std::string firstCardID(const Me& m) {
  // The index is not checked, so the player must own at least one card.
  return m.cardsOwned().map([](const qwd::CardOwned& c, size_t) { return c.cardOwnedID(); })[0];
}
// The newest owned card, or null.
std::shared_ptr<qwd::CardOwned> newestCard(const Me& m) {
  // New cards are added at the end of the list, so the last one is the newest. Cases use this to
  // find a card whose id was made during the call.
  const auto& cards = m.cardsOwned().array();
  return cards.empty() ? nullptr : cards.back();
}
const qwd::StoryEvent& storyEvent(const char* sid) {
  auto e = qwd::StoryEvent::findOneBySID(sid);
  // An id that is missing from the bundled data fails with its name in the message, where
  // following the null result would crash without a hint.
  if (!e) throw platform::Error(std::string("the bundled data has no story event ") + sid);
  return *e;
}

// The table is worked through from top to bottom on a single player, so each case starts with what
// the earlier ones left. consumeMoney, for instance, empties the purse, and a later case that has
// to pay first acquires the sum it needs. Inside then() the cases go through Me::my and not
// through the parameter m, because each successful call puts a new player object there and m still
// means the old one.
std::vector<ModifierCase> modifierCases() {
  return {
      {"acquireMoney", [](Me& m, const std::string&) { return m.acquireMoney(250); },
       [](const Me& b, const Me& a) { EXPECT_EQ(a.money, b.money + 250); }},
      {"consumeMoney", [](Me& m, const std::string&) { return m.consumeMoney(m.money); },
       [](const Me&, const Me& a) { EXPECT_EQ(a.money, 0); }},
      {"acquireCrystals", [](Me& m, const std::string&) { return m.acquireCrystals(7); },
       [](const Me& b, const Me& a) { EXPECT_EQ(a.numOfCrystals(), b.numOfCrystals() + 7); }},
      {"acquireFreeCredits", [](Me& m, const std::string&) { return m.acquireFreeCredits(3); },
       [](const Me& b, const Me& a) { EXPECT_EQ(a.creditsFree, b.creditsFree + 3); }},
      {"acquirePremiumCredits", [](Me& m, const std::string&) { return m.acquirePremiumCredits(5, testsupport::signedPurchase("magicstone5", "order-me-test")); },
       [](const Me& b, const Me& a) { EXPECT_EQ(a.creditsPremium, b.creditsPremium + 5); }},
      {"acquireItems", [](Me& m, const std::string&) { return m.acquireItems(Record{{"potion", 2.0}}); },
       [](const Me& b, const Me& a) {
         EXPECT_EQ(a.getQuantityByItemType("potion"), b.getQuantityByItemType("potion") + 2);
       }},
      {"setNickName", [](Me& m, const std::string&) { return m.setNickName("<i>新しい名</i>"); },
       [](const Me&, const Me& a) { EXPECT_EQ(a.nickName, "<i>新しい名</i>"); }},
      {"setGreetingForOthers", [](Me& m, const std::string&) { return m.setGreetingForOthers("こんにちは"); },
       [](const Me&, const Me& a) { EXPECT_EQ(a.greetingForOthers(), "こんにちは"); }, true},
      {"markTasksCleared then paid",
       [](Me& m, const std::string&) {
         // task1 ends up cleared but unpaid, while task2 is marked paid without having been marked
         // cleared first. Together they show that the two marks are set separately for each task.
         return m.markTasksCleared({"task1"}).then([] { return Me::my->markTasksPaid({"task2"}); });
       },
       [](const Me&, const Me& a) {
         EXPECT_TRUE(a.hasTaskCleared("task1"));
         EXPECT_FALSE(a.hasTaskPaid("task1"));
         EXPECT_TRUE(a.hasTaskPaid("task2"));
       }},
      {"markTasksCleared keeps a paid mark",
       [](Me& m, const std::string&) {
         // task3 is paid first and then named again in the list of cleared tasks. The weaker mark
         // must not overwrite the stronger one, while task4, new in the same call, becomes cleared
         // only.
         return m.markTasksPaid({"task3"}).then([] { return Me::my->markTasksCleared({"task3", "task4"}); });
       },
       [](const Me&, const Me& a) {
         EXPECT_TRUE(a.hasTaskPaid("task3"));
         EXPECT_TRUE(a.hasTaskCleared("task4"));
         EXPECT_FALSE(a.hasTaskPaid("task4"));
       }},
      {"addToCounter", [](Me& m, const std::string&) { return m.addToCounter(Me::counterName_defeat, Record{{"enemy1", 2.0}}); },
       [](const Me& b, const Me& a) {
         EXPECT_EQ(a.getCountByKey("defeatCounter", "enemy1"), b.getCountByKey("defeatCounter", "enemy1") + 2);
       }},
      {"updateTotalValueOfMainTeam", [](Me& m, const std::string&) { return m.updateTotalValueOfMainTeam(); },
       [](const Me& b, const Me& a) {
         const auto t = b.totalParamsOfOwnedCardsInMainTeam();
         const double sum = t.power + t.powerSp + t.agility + t.defence + t.strength + t.vitality + t.intelligence +
                            t.luck + t.piety + t.hp;
         EXPECT_GT(sum, 0);
         // The total is made of ten sums, and each loses its fraction, less than 1, when it is cut
         // to a whole number. The kept total can therefore be up to 10 below the exact sum; ten
         // sums that each end in .9 lose 9 in all.
         EXPECT_NEAR(a.totalValueOfMainTeam(), sum, 10) << "the team's whole-number total is kept";
       },
       true},
      {"markEventsPlayed", [](Me& m, const std::string&) { return m.markEventsPlayed({"ev1"}); },
       [](const Me&, const Me& a) { EXPECT_TRUE(a.hasEventPlayed("ev1")); }},
      {"setMissionNum then clearPoint",
       [](Me& m, const std::string&) {
         // The place is read before the first call and captured by value. The callback runs after
         // this function has returned, so a reference to the local string would no longer be
         // valid.
         const std::string place = m.position().placeSID;
         return m.setMissionNum(place, 2).then([place] {
           EXPECT_EQ(Me::my->getMissionNum(place), 2);
           return Me::my->clearPoint(place);
         });
       },
       [](const Me&, const Me& a) {
         EXPECT_TRUE(a.isPointCleared(a.position().placeSID));
         // Clearing the place also puts its mission number back, here from 2 to 0.
         EXPECT_EQ(a.getMissionNum(a.position().placeSID), 0);
       }},
      {"setTokenId", [](Me& m, const std::string&) { return m.setTokenId("tokenGcm", "tok-1"); }, [](const Me&, const Me& a) {
         EXPECT_EQ(a.ownRecord().get("tokenGcm"), Value("tok-1"));
       }},
      {"markAreaVisited", [](Me& m, const std::string&) { return m.markAreaVisited(m.position().areaSID); },
       [](const Me&, const Me& a) { EXPECT_TRUE(a.hasAreaBeenVisited(a.position().areaSID)); }},
      {"setRecord", [](Me& m, const std::string&) { return m.setRecord("training1", 1, 2, 3, 4, 5); }, [](const Me&, const Me& a) {
         EXPECT_EQ(a.ownRecord().get("record")["training1Score"], Value(3));
       }},
      {"friends: make, mark read and fav, remove",
       [](Me& m, const std::string& other) {
         // The three calls are chained because the marks need the friendship to exist. The
         // username is captured by value in each step, since the callbacks run after the case
         // function has returned.
         return m.makeRelationBetween(other)
             .then([other] { return Me::my->markFriendRead(other); })
             .then([other] { return Me::my->markFriendFav(other); });
       },
       [](const Me&, const Me& a) {
         // ASSERT and not EXPECT, because the next line takes the last friend from the list, which
         // would be undefined for an empty one.
         ASSERT_FALSE(a.friends().empty());
         auto f = a.getMyFriendByUsername(a.friends().back().username);
         ASSERT_TRUE(f.has_value());
         EXPECT_TRUE(f->hasBeenReadBool);
         EXPECT_TRUE(f->isFav);
       }},
      {"card marks and growth",
       [](Me& m, const std::string&) {
         const std::string id = m.cardsOwned().map([](const qwd::CardOwned& c, size_t) { return c.cardOwnedID(); })[0];
         // Four calls on one card, each sent only after the one before has succeeded. The id is
         // taken once at the start, so all of them hit the same card even though the player object
         // changes in between.
         return m.markCardFav(id)
             .then([id] { return Me::my->giveExpToCard(id, 10); })
             .then([id] { return Me::my->trustCard(id, 100); })
             .then([id] { return Me::my->acquireBonusPoint(id, 4); });
       },
       [](const Me& b, const Me& a) {
         const auto& before = *b.cardsOwned().map([](const qwd::CardOwned& c, size_t) { return &c; })[0];
         const auto card = a.cardsOwned().findOneByID(before.cardOwnedID());
         ASSERT_TRUE(card);
         EXPECT_TRUE(card->isFav());
         EXPECT_EQ(card->expTotal(), before.expTotal() + 10);
         EXPECT_EQ(card->trustPoint(), before.trustPoint() + 100);
         EXPECT_EQ(card->bonusPoint(), before.bonusPoint() + 4);
       }},
      {"playFreeGacha",
       [](Me& m, const std::string&) {
         auto card = qwd::Card::findOneBySID("card0001-1")->ownize();
         // Three shards are acquired and the same three are spent, so the balance ends where it
         // began and the only lasting change is the one card more.
         return m.acquireCrystals(3).then([card] { return Me::my->playFreeGacha({card}, 3); });
       },
       [](const Me& b, const Me& a) {
         EXPECT_EQ(a.numOfCrystals(), b.numOfCrystals());
         EXPECT_EQ(a.cardsOwned().length(), b.cardsOwned().length() + 1);
       }},
      {"sellCards without a total",
       [](Me& m, const std::string&) {
         auto card = qwd::Card::findOneBySID("card0001-1")->ownize();
         // The card is sold under the id that ownize() gave it. This works only if making it an
         // owned card keeps that id and does not assign another.
         return m.makeCardsOwned2({card}).then([card] { return Me::my->sellCards({card->cardOwnedID()}); });
       },
       [](const Me& b, const Me& a) {
         EXPECT_EQ(a.cardsOwned().length(), b.cardsOwned().length());
         // The price is worked out from a second card made in the same way. Only the price is
         // needed, so its different id does not matter.
         EXPECT_EQ(a.money, b.money + qwd::Card::findOneBySID("card0001-1")->ownize()->price());
       }},
      {"setPreference", [](Me& m, const std::string&) { return m.setPreference(Record{{"staminaFilledNotification", false}}); },
       [](const Me&, const Me& a) { EXPECT_EQ(a.preference.get("staminaFilledNotification"), Value(false)); }},
      {"markMessageKept then unmark",
       [](Me& m, const std::string&) {
         return m.markMessageKept("m1").then([] { return Me::my->markMessageKept("m2"); }).then([] {
           return Me::my->unmarkMessageKept("m1");
         });
       },
       [](const Me&, const Me& a) {
         EXPECT_FALSE(a.isMessageKept("m1"));
         EXPECT_TRUE(a.isMessageKept("m2"));
       }},
      {"registerTrapForUsers", [](Me& m, const std::string&) {
         // The potion is acquired first because setting a trap uses one up. The place is read from
         // Me::my in the callback, where the player of that moment is the one that acts.
         return m.acquireItems(Record{{"potion", 1.0}}).then([] {
           return Me::my->registerTrapForUsers(Me::my->position().placeSID, "potion");
         });
       },
       [](const Me& b, const Me& a) {
         // The place must have been free before the call. Otherwise the second check would prove
         // nothing, and the call itself would have thrown.
         EXPECT_FALSE(b.hasTrappedAlready(b.position().placeSID));
         EXPECT_TRUE(a.hasTrappedAlready(a.position().placeSID));
       }},
      {"extendMemberBoxMax", [](Me& m, const std::string&) { return m.acquireFreeCredits(1).then([] { return Me::my->extendMemberBoxMax(5); }); },
       [](const Me& b, const Me& a) {
         // The one credit acquired in the case pays for the extension: the box grows by 5 and the
         // sum of credits is the same as before.
         EXPECT_EQ(a.cardBoxMax(), b.cardBoxMax() + 5);
         EXPECT_EQ(a.credits(), b.credits());
       }},
      {"makeCardsOwned",
       [](Me& m, const std::string&) { return m.makeCardsOwned({qwd::Card::findOneBySID("card0001-1")}, 5); },
       [](const Me& b, const Me& a) {
         ASSERT_EQ(a.cardsOwned().length(), b.cardsOwned().length() + 1);
         EXPECT_EQ(newestCard(a)->cardSID(), "card0001-1");
         EXPECT_EQ(newestCard(a)->expTotal(), 5);
         // The id of an owned card begins with the id of its master card and a dash; what follows
         // tells apart several cards of the same kind.
         EXPECT_EQ(newestCard(a)->cardOwnedID().rfind("card0001-1-", 0), 0u);
       }},
      {"powerUp with a material",
       [](Me& m, const std::string&) {
         return m.acquireMoney(100)
             .then([] { return Me::my->makeCardsOwned({qwd::Card::findOneBySID("card0001-1")}); })
             .then([] {
               // The material exists only after the step before has finished, so its id has to be
               // looked up here and not when the case starts. The first card is the one powered
               // up, the newest is the one used up.
               const std::string material = newestCard(*Me::my)->cardOwnedID();
               return Me::my->powerUp(firstCardID(*Me::my), 0, 100, {material}, false, false);
             });
       },
       [](const Me& b, const Me& a) {
         // One card was made and one consumed, 100 was earned and 100 paid, and 0 experience was
         // given. Card count, money and experience must therefore all be unchanged.
         EXPECT_EQ(a.cardsOwned().length(), b.cardsOwned().length());
         EXPECT_EQ(a.money, b.money);
         EXPECT_EQ(a.cardsOwned().findOneByID(firstCardID(b))->expTotal(), b.cardsOwned().findOneByID(firstCardID(b))->expTotal());
       }},
      {"markCardsRead",
       [](Me& m, const std::string&) {
         auto ids = m.cardsOwned().map([](const qwd::CardOwned& c, size_t) { return c.cardOwnedID(); });
         // Keeps the first two ids. The player needs at least two cards, because resize() would
         // fill a shorter list with empty ids.
         ids.resize(2);
         return m.markCardsRead(ids);
       },
       [](const Me&, const Me& a) {
         EXPECT_TRUE(a.cardsOwned().array()[0]->hasBeenRead());
         EXPECT_TRUE(a.cardsOwned().array()[1]->hasBeenRead());
       }},
      // The mail the stand-in sends with the nickname, the caller's own.
      {"takeMessage with an item and a card",
       [](Me& m, const std::string&) {
         // The mail has to exist before it can be taken, hence the nickname first. Its id is
         // derived from the username of the player.
         return m.setNickName("はなこ").then([] {
           return Me::my->takeMessage(devserver::MailRules::welcomeID(Me::my->username()), Record{{"potion", 1.0}},
                                      {qwd::Card::findOneBySID("card0001-1")->ownize()});
         });
       },
       [](const Me& b, const Me& a) {
         EXPECT_TRUE(a.hasMessageBeenRead(devserver::MailRules::welcomeID(a.username())));
         EXPECT_EQ(a.getQuantityByItemType("potion"), b.getQuantityByItemType("potion") + 1);
         EXPECT_EQ(a.cardsOwned().length(), b.cardsOwned().length() + 1);
       }},
      {"clearMission with loot",
       [](Me& m, const std::string&) {
         // The loot pairs a master card id with the experience its owned card starts with, here 7,
         // while the 20 at the end goes to the player. The trailing then() drops the boolean
         // result, because the table wants a promise without a value.
         return m.clearMission(m.position().placeSID, 1, Record{{"money", 30.0}}, {{"card0001-1", 7}}, 20).then([](bool) {});
       },
       [](const Me& b, const Me& a) {
         EXPECT_EQ(a.getMissionNum(a.position().placeSID), 1);
         EXPECT_EQ(a.expTotal(), b.expTotal() + 20);
         ASSERT_EQ(a.cardsOwned().length(), b.cardsOwned().length() + 1);
         EXPECT_EQ(newestCard(a)->expTotal(), 7);
       },
       false, [](const Me& b, const Me& a) { EXPECT_EQ(a.money, b.money + 30); }},
      {"winBattle with loot",
       [](Me& m, const std::string&) {
         // The mission number is first set to 2 so that its fall to 0 can be seen. On a place that
         // already stood at 0 the check after the battle would pass without any change.
         return m.setMissionNum(m.position().placeSID, 2)
             .then([] { return Me::my->winBattle(Me::my->position().placeSID, Record{{"crystal", 4.0}}, {}, 15); })
             .then([](bool) {});
       },
       [](const Me& b, const Me& a) {
         EXPECT_TRUE(a.isPointCleared(a.position().placeSID));
         EXPECT_EQ(a.getMissionNum(a.position().placeSID), 0);
         EXPECT_EQ(a.expTotal(), b.expTotal() + 15);
         EXPECT_EQ(a.cardsOwned().length(), b.cardsOwned().length());
       },
       false, [](const Me& b, const Me& a) { EXPECT_EQ(a.numOfCrystals(), b.numOfCrystals() + 4); }},
      {"finishEvent: places, events, trust; then a route and an item",
       [](Me& m, const std::string&) {
         return m.finishEvent(storyEvent("A1_P1_Bar_radios_01")).then([] {
           return Me::my->finishEvent(storyEvent("A1_P5_B_beletto_01"));
         });
       },
       [](const Me& b, const Me& a) {
         EXPECT_TRUE(a.hasEventPlayed("A1_P1_Bar_radios_01"));
         EXPECT_TRUE(a.hasEventPlayed("A1_P5_B_beletto_01"));
         EXPECT_TRUE(a.isPointCleared("A1_P1"));
         EXPECT_TRUE(a.hasEventOpened("A1_P1_B_strategy_tutorial"));
         EXPECT_FALSE(a.hasEventPlayed("A1_P1_B_strategy_tutorial"));
         // Stays false when the route is not in the record at all, so a missing route and a closed
         // one both fail the check.
         bool opened = false;
         for (const Value& area : a.ownRecord().get("situation")["areas"].asList())
           for (const Value& route : area["routes"].asList())
             if (route["routeSID"] == Value("A1_R3")) opened = route["opened"].truthy();
         EXPECT_TRUE(opened);
         EXPECT_EQ(a.getQuantityByItemType("potion"), b.getQuantityByItemType("potion") + 3);
         auto trusted = a.cardsOwned().find([](const qwd::CardOwned& c) { return c.cardSID() == "card0037-1"; });
         auto was = b.cardsOwned().find([](const qwd::CardOwned& c) { return c.cardSID() == "card0037-1"; });
         // Both lookups must find the card before either is followed. They search by master card
         // id, so they rely on the player owning that card from the start.
         ASSERT_TRUE(trusted && was);
         EXPECT_EQ(trusted->trustPoint(), was->trustPoint() + 10);
       }},
      {"bePlundered by another player's trap",
       [](Me& m, const std::string& other) {
         return m.acquireItems(Record{{"potion", 2.0}}).then([other] {
           return Me::my->bePlundered("A1_P3", "potion", 1, other);
         });
       },
       [](const Me& b, const Me& a) {
         // Two potions were acquired and one was taken, which leaves one more than before.
         EXPECT_EQ(a.getQuantityByItemType("potion"), b.getQuantityByItemType("potion") + 1);
         EXPECT_TRUE(a.ownRecord().get("plunderedBy")["A1_P3"].isText()) << "the robber is remembered for the place";
       },
       true},
      {"bePlundered of more than is held takes what there is",
       [](Me& m, const std::string&) {
         // The stock is first brought down to nothing, with an already resolved promise standing
         // in when there is nothing to consume. The attempt to take 3 must then leave 0 and not
         // -3.
         const double held = m.getQuantityByItemType("elixir");
         return (held > 0 ? m.consumeItem("elixir", held) : Promise<void>::resolved()).then([] {
           return Me::my->bePlundered("A1_P3", "elixir", 3);
         });
       },
       [](const Me&, const Me& a) { EXPECT_EQ(a.getQuantityByItemType("elixir"), 0); }},
      {"fillStaminaMaxByCredit",
       [](Me& m, const std::string&) { return m.acquireFreeCredits(1).then([] { return Me::my->fillStaminaMaxByCredit(); }); },
       [](const Me& b, const Me& a) {
         // Filling up costs exactly the one credit acquired for it, so the stamina reaches its
         // maximum while the credits come out even.
         EXPECT_EQ(a.stamina, a.staminaMax);
         EXPECT_EQ(a.credits(), b.credits());
       }},
  };
}

class MeModifierTest : public MeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MeModifierTest, EachMethodChangesThePlayerAndTellsTheObserversOnce) {
  const bool online = GetParam();
  // The second account is made with a bare HTTP client and not through Me, so the stored
  // credentials of this device stay free for the sign-up below. The client has to encipher the
  // body and decipher the reply itself.
  httplib::Client plain("127.0.0.1", server->port());
  auto created = plain.Post("/v1/users/create",
                            qwd::Crypt::encryptSimple(Value(Record{{"password", "12345678"}}).toJson()), "text/plain");
  ASSERT_TRUE(created);
  const std::string other = Value::fromJson(qwd::Crypt::decryptSimple(created->body))["_id"].textOr("");
  ASSERT_FALSE(other.empty());
  signUp();
  // Switched only after the sign-up, so both runs start from a player that the server made, and
  // the twins are judged on the same kind of record as the server.
  qwd::ModelManager::syncRemote = online;
  auto o = observer("o");
  for (const auto& c : modifierCases()) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // A full copy and not another pointer, so the expectations have the old values to compare with
    // whatever the call does to the player.
    const Me before = *Me::my;
    auto p = c.call(*Me::my, other);
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
    // No exact count is asked for here, because many cases chain several calls and each successful
    // one notifies on its own.
    EXPECT_FALSE(journal.empty());
    if (online || !c.twinDoesNothing) c.expect(before, *Me::my);
    if (online && c.serverOnly) c.serverOnly(before, *Me::my);
  }
}

// Spending more than is held is refused by the server and by the local
// twin alike: the call fails through its promise, no observer is told and
// the player keeps what it had.
TEST_P(MeModifierTest, SpendingMoreThanIsHeldFailsAndChangesNothing) {
  signUp();
  qwd::ModelManager::syncRemote = GetParam();
  // "held" reads the stock of one currency and "spend" tries to spend from it. The magic stones
  // are checked through credits(), the sum a purchase may draw on.
  struct Case {
    const char* name;
    std::function<double(const Me&)> held;
    std::function<Promise<void>(double)> spend;
  };
  const Case cases[] = {
      {"money", [](const Me& m) { return m.money; }, [](double n) { return Me::my->consumeMoney(n); }},
      {"crystal shards", [](const Me& m) { return m.numOfCrystals(); },
       [](double n) { return Me::my->consumeCrystals(n); }},
      {"stamina", [](const Me& m) { return m.stamina; }, [](double n) { return Me::my->consumeStamina(n); }},
      {"magic stones", [](const Me& m) { return m.credits(); }, [](double n) { return Me::my->consumeCredits(n); }},
      {"potions", [](const Me& m) { return m.getQuantityByItemType("potion"); },
       [](double n) { return Me::my->consumeItem("potion", n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double before = c.held(*Me::my);
    platform::LogCapture quiet;
    journal.clear();
    // Made anew in every round. The pointer of the round before is gone by then, so a single
    // observer is listening each time.
    auto counting = observer("counting");
    // The promise needs a value before the macro below can assign to it. If the call threw instead
    // of returning a rejected promise, ASSERT_NO_THROW would catch that; callers may rely on the
    // failure coming through the promise.
    Promise<void> p = Promise<void>::resolved();
    // One more than is held is the smallest amount that must be refused. A comparison that is off
    // by one would let it through.
    ASSERT_NO_THROW(p = c.spend(before + 1));
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isRejected());
    // The twin must fail with the same message as the server, so code that handles the failure
    // need not know which of the two refused.
    EXPECT_EQ(p.error().message(), qwd::RESTClient::NG_ERROR);
    EXPECT_TRUE(journal.empty()) << "no observer is told";
    EXPECT_EQ(c.held(*Me::my), before);
  }
}

// Bool() runs each test with false and with true, and the function gives the runs names that can
// be read in the report and used in a filter.
INSTANTIATE_TEST_SUITE_P(OnlineAndOffline, MeModifierTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "StandIn" : "LocalTwin"; });

TEST_F(MeTest, EveryFailureLeavesThePlayerAsItWasAndTellsNoObserver) {
  signUp();
  auto first = observer("first");
  auto second = observer("second");
  struct Case {
    const char* name;
    // Prepares the failure. A fault is set for one path and one use, so it is spent by the call of
    // its own case and does not reach the next. The first case needs none, because the server
    // itself refuses the empty nickname.
    std::function<void()> arrange;
    std::function<Promise<void>()> call;
    std::function<void(const platform::Error&)> check;
  } cases[] = {
      {"a reply with a status", [] {}, [] { return Me::my->setNickName(""); },
       [](const platform::Error& e) { EXPECT_EQ(e.detail()["status"], Value("INVALID")); }},
      {"NG", [&] { server->faults().set(FaultSwitch::Kind::NG, "money/acquire", 1); },
       [] { return Me::my->acquireMoney(10); },
       [](const platform::Error& e) { EXPECT_EQ(e.message(), qwd::RESTClient::NG_ERROR); }},
      {"a body that does not decipher", [&] { server->faults().set(FaultSwitch::Kind::Garbage, "money/acquire", 1); },
       [] { return Me::my->acquireMoney(10); }, [](const platform::Error& e) { EXPECT_FALSE(e.message().empty()); }},
      {"the connection closed", [&] { server->faults().set(FaultSwitch::Kind::CloseMidReply, "money/acquire", 1); },
       [] { return Me::my->acquireMoney(10); }, [](const platform::Error& e) { EXPECT_FALSE(e.message().empty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    c.arrange();
    // Copies the pointer and not the player. Comparing it later shows that no new object was
    // installed, and the separate look at the money shows that the same object was not changed in
    // place either.
    auto before = Me::my;
    const double money = before->money;
    platform::LogCapture quiet;
    auto p = c.call();
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isRejected());
    c.check(p.error());
    EXPECT_EQ(Me::my, before);
    EXPECT_EQ(Me::my->money, money);
    EXPECT_TRUE(journal.empty());
  }
  // A guard throws at once and sends nothing.
  auto p = Me::my->acquireItems(Record{{"potion", 1.0}}).then([] { return Me::my->registerTrapForUsers("A1_P1", "potion"); });
  // The first trap must be in place before the guard can be shown, since it is the trap already
  // standing there that makes the second call throw.
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  journal.clear();
  // The exception leaves the call directly and not through a promise, so a caller that only
  // handles rejection would miss it.
  EXPECT_THROW(Me::my->registerTrapForUsers("A1_P1", "potion"), platform::Error);
  EXPECT_TRUE(journal.empty());
  // After the failures a call succeeds and tells the observers in order.
  auto ok = Me::my->acquireMoney(1);
  ASSERT_TRUE(settle(ok));
  // Both observers are still attached after four failures and are told in the order in which they
  // were attached.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MeTest, ANewPlayerKeepsThePositionInMemoryAndTheObserverList) {
  signUp();
  auto kept = observer("kept");
  {
    // Its only pointer ends with this block, so the list holds an entry whose observer no longer
    // exists. Notifying must pass over it, and "dropped" never appears in the journal.
    auto dropped = observer("dropped");
  }
  auto twice = observer("kept twice");
  // Attaching the same observer again adds a second entry and does not replace the first. The list
  // now reads kept, the vanished one, kept twice, kept, which gives the three names expected
  // below.
  Me::my->attach(kept);
  const auto first = Me::my;
  // Moved in memory: the reply's own position does not win.
  const std::string sent = Me::my->position().placeSID;
  auto moved = Me::my->setCurrentPosition(0, 2);
  // Fulfilled without the loop having run: the move takes place in memory at once and waits for no
  // reply.
  ASSERT_TRUE(moved.isFulfilled());
  // The new place has to differ from the one the server knows. If they were the same, the check
  // after the next reply could not tell which of the two positions had won.
  ASSERT_NE(moved.value(), sent);
  auto p = Me::my->acquireMoney(5);
  ASSERT_TRUE(settle(p));
  // Confirms that the reply really installed a new player, so the position found below was carried
  // over from the old object.
  EXPECT_NE(Me::my, first);
  EXPECT_EQ(Me::my->position().placeSID, moved.value());
  // Besides the id, the new player must have the place itself looked up again, or code that
  // follows the pointer would find null.
  ASSERT_TRUE(Me::my->position().place);
  EXPECT_EQ(Me::my->position().place->staticID.str(), moved.value());
  EXPECT_EQ(journal, (std::vector<std::string>{"kept", "kept twice", "kept"}));
  // Removes one entry and not every entry of this observer. The first one goes, so "kept twice"
  // now comes before the remaining "kept".
  Me::my->detach(kept);
  journal.clear();
  Me::my->notify();
  EXPECT_EQ(journal, (std::vector<std::string>{"kept twice", "kept"}));
}

TEST_F(MeTest, AReplyThatDoesNotBuildKeepsThePreviousPlayer) {
  signUp();
  auto o = observer("o");
  const auto before = Me::my;
  Record broken = before->ownRecord();
  // The id of the master card does not exist, so the record cannot be turned into a player. The
  // exception must come before Me::my is replaced and before anyone is notified, as the checks
  // below show.
  broken.set("cardObjsOwned", Value::List{Value(Record{{"cardOwnedID", "x"}, {"cardSID", "no-such-card"}})});
  EXPECT_THROW(Me::createInstance(broken), platform::Error);
  EXPECT_EQ(Me::my, before);
  EXPECT_TRUE(journal.empty());
}

TEST_F(MeTest, AReplyLostAfterTheChangeWasAppliedGrantsNothingTwiceOnTheRetry) {
  signUp();
  // The nickname brings the stand-in's welcome mail, whose card is claimed below.
  auto named = Me::my->setNickName("はなこ");
  ASSERT_TRUE(settle(named));
  const std::string place = Me::my->position().placeSID;
  struct Case {
    const char* name;
    // The path must be the one that the call of the same case uses, because the fault is set by
    // path. With another path the first attempt would simply succeed and the case would fail.
    const char* path;
    std::function<Promise<void>()> call;  // the player action, repeated as it was by the retry
    std::function<double(const Me&)> measure;
    // The change expected from the action carried out once. It is negative for the trap, which
    // uses up a potion; the items case before it in the table supplies two of them.
    double gain;
  } cases[] = {
      {"money", "money/acquire", [] { return Me::my->acquireMoney(100); }, [](const Me& m) { return m.money; }, 100},
      {"items", "item/acquire_stuffs", [] { return Me::my->acquireItems(Record{{"potion", 2.0}}); },
       [](const Me& m) { return m.getQuantityByItemType("potion"); }, 2},
      {"a trap set (the item it takes)", "users/registerTrapForUsers",
       [] { return Me::my->registerTrapForUsers("A1_P2", "potion"); },
       [](const Me& m) { return m.getQuantityByItemType("potion"); }, -1},
      {"crystal shards", "crystal/acquire", [] { return Me::my->acquireCrystals(5); },
       [](const Me& m) { return m.numOfCrystals(); }, 5},
      {"owned cards of master cards", "card/makeOwned",
       [] { return Me::my->makeCardsOwned({qwd::Card::findOneBySID("card0001-1")}); },
       [](const Me& m) { return static_cast<double>(m.cardsOwned().length()); }, 1},
      {"owned cards of the run loot", "battle/win",
       [place] { return Me::my->winBattle(place, Record{}, {{"card0001-1", 3}}, 0).then([](bool) {}); },
       [](const Me& m) { return static_cast<double>(m.cardsOwned().length()); }, 1},
      {"owned cards of a mail", "messages/takeMessage",
       [] {
         return Me::my->takeMessage(devserver::MailRules::welcomeID(Me::my->username()), std::nullopt,
                                    {qwd::Card::findOneBySID("card0001-1")->ownize()});
       },
       [](const Me& m) { return static_cast<double>(m.cardsOwned().length()); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Me::my;
    const double had = c.measure(*before);
    // The server carries out the change and then drops the connection, so the client sees a
    // failure although the account has already changed.
    server->faults().set(FaultSwitch::Kind::DropAfterApply, c.path, 1);
    {
      platform::LogCapture quiet;
      auto first = c.call();
      ASSERT_TRUE(settle(first));
      ASSERT_TRUE(first.isRejected());
    }
    EXPECT_EQ(Me::my, before);
    // The client still shows the old value at this moment, while the server already counts the
    // gain. The retry has to bring the two together without granting anything again.
    EXPECT_EQ(c.measure(*Me::my), had);
    auto retry = c.call();
    ASSERT_TRUE(settle(retry));
    ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
    // For the money case this is 100 more than at the start. A retry treated as a new request
    // would give 200.
    EXPECT_EQ(c.measure(*Me::my), had + c.gain);
    auto reload = Me::reload();
    ASSERT_TRUE(settle(reload));
    // The reload fetches the server's own record, so a double grant that the reply to the retry
    // did not show would come to light here.
    EXPECT_EQ(c.measure(*Me::my), had + c.gain);
  }
  // Once a call has succeeded, the same action again is a new one.
  const size_t cards = Me::my->cardsOwned().length();
  // The arguments are the same in both rounds, and still two cards are made. The protection
  // against repeats covers a call whose outcome was lost and does not swallow an equal action
  // after a success.
  for (int i = 0; i < 2; ++i) {
    auto again = Me::my->makeCardsOwned({qwd::Card::findOneBySID("card0001-1")});
    ASSERT_TRUE(settle(again));
    ASSERT_TRUE(again.isFulfilled()) << again.error().message();
  }
  EXPECT_EQ(Me::my->cardsOwned().length(), cards + 2);
}

TEST_F(MeTest, TheTimeOutLeavesThePlayerAsItWasAndTellsNoObserver) {
  // A server that holds the reply far longer than the client waits.
  testsupport::TempDir slowDir;
  server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{0, slowDir.path(), kWireKey, 60000, {}});
  qwd::Crypt::setKey(kWireKey);
  qwd::RESTClientRails::endpoint = "http://127.0.0.1:" + std::to_string(server->port()) + "/v1/";
  signUp();
  auto o = observer("o");
  const auto before = Me::my;
  const double money = before->money;
  server->faults().set(FaultSwitch::Kind::Hold, "money/acquire", 1);
  platform::LogCapture quiet;
  auto p = Me::my->acquireMoney(10);
  // Let the request reach the server (a socket: real time, at most 5 s),
  // then move the clock.
  const auto arrived = [&] {
    for (const auto& c : server->calls())
      if (c.path == "money/acquire") return true;
    return false;
  };
  // The request travels over a real socket, which the clock of the test does not move. Advancing
  // the clock before it arrives would time out a request that the server had never seen.
  ASSERT_TRUE(loop.runUntil(arrived, 5000));
  // One millisecond before the limit the call must still be waiting, and the next one ends it. The
  // two steps fix the limit exactly, where a single long jump would accept any shorter one.
  loop.advance(qwd::RESTClientRails::TIMEOUT_MS - 1);
  EXPECT_TRUE(p.isPending());
  loop.advance(1);
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isRejected());
  EXPECT_EQ(p.error().message(), qwd::RESTClientRails::TIMEOUT_ERROR);
  EXPECT_EQ(Me::my, before);
  EXPECT_EQ(Me::my->money, money);
  EXPECT_TRUE(journal.empty());
  // Stops the server here because its data folder is a local of this test and is removed on
  // return, while the server belongs to the fixture and would live longer.
  server.reset();
}

// What each call sends, caught in front of the server; the player stays.
TEST_F(MeTest, PayloadsCarryTheWireNamesAndLeaveOutWhatIsNotGiven) {
  signUp();
  std::vector<std::pair<std::string, Record>> sent;
  // Takes the place of the sending step. It notes path and payload and resolves with the player
  // there is, so calls succeed and change nothing. The list is a local captured by reference, so
  // the hook must be set back to null before the test ends.
  Me::modifier = [&sent](const std::string& path, const Record& payload) {
    sent.emplace_back(path, payload);
    return Promise<std::shared_ptr<Me>>::resolved(Me::my);
  };
  const std::string place = Me::my->position().placeSID;
  const std::string area = Me::my->position().areaSID;
  const std::string target = firstCardID(*Me::my);
  struct Case {
    const char* name;
    std::function<Promise<void>()> call;
    const char* path;  // nullptr: nothing is sent
    Record payload;
  } cases[] = {
      {"saveCurrentPosition", [] { return Me::my->saveCurrentPosition(); }, "story/setCurrentPosition",
       Record{{"areasSID", area}, {"placeSID", place}}},
      {"setNickName without code", [] { return Me::my->setNickName("n"); }, "users/setNickName",
       Record{{"nickname", "n"}}},
      {"setNickName with code", [] { return Me::my->setNickName("n", "C"); }, "users/setNickName",
       Record{{"nickname", "n"}, {"code", "C"}}},
      {"bePlundered without robber", [] { return Me::my->bePlundered("P", "I", 2); }, "users/bePlundered",
       Record{{"placeSID", "P"}, {"itemTypeSID", "I"}, {"quantityConsumed", 2}}},
      {"initializeCounters without keys", [] { return Me::my->initializeCounters("defeatCounter"); },
       "users/initializeCounters", Record{{"counterName", "defeatCounter"}}},
      {"initializeCounters with keys", [] { return Me::my->initializeCounters("counter", {"k"}); },
       "users/initializeCounters", Record{{"counterName", "counter"}, {"keysOfCounters", Value::List{"k"}}}},
      {"sellItems with a total", [] { return Me::my->sellItems("I", 3, 99.0); }, "item/sell_stuff",
       Record{{"itemTypeSID", "I"}, {"quantityConsumed", 3}, {"totalPrice", 99}}},
      {"breakupTeam", [] { return Me::my->breakupTeam(1); }, "team/breakup", Record{{"partyNum", 1}}},
      {"sayByeToPartner", [] { return Me::my->sayByeToPartner("u", true); }, "users/sayByeToPartner",
       Record{{"username", "u"}, {"typeOfPartner", true}}},
      {"powerUp without skill-ups", [&] { return Me::my->powerUp(target, 0, 0, {"m1"}, false, false); }, "card/powerUp",
       Record{{"cardOwnedID", target}, {"exp", 0}, {"consumeMoney", 0}, {"lostCards", Value::List{"m1"}},
              {"hpToGet", 0}, {"bonusPoint", 0}}},
      {"powerUp with both skill-ups", [&] { return Me::my->powerUp(target, 0, 0, {}, true, true); }, "card/powerUp",
       Record{{"cardOwnedID", target}, {"exp", 0}, {"consumeMoney", 0}, {"lostCards", Value::List{}},
              {"hpToGet", 0}, {"bonusPoint", 0}, {"skillup", 1}, {"siegeSkillup", 1}}},
      {"winBattle with an empty loot", [&] { return Me::my->winBattle("A1_P2", Record{}, {}, 9).then([](bool) {}); },
       "battle/win", Record{{"placeSID", "A1_P2"}, {"items", Record{}}, {"expAcquired", 9}}},
      {"clearMission with an empty loot",
       [&] { return Me::my->clearMission("A1_P2", 3, Record{}, {}, 0).then([](bool) {}); }, "story/clearMission",
       Record{{"placeSID", "A1_P2"}, {"missionNum", 3}, {"items", Record{}}, {"expAcquired", 0}}},
      {"takeMessage without a map or cards", [] { return Me::my->takeMessage("m", std::nullopt); },
       "messages/takeMessage", Record{{"messageID", "m"}}},
      {"takeMessage with an empty map", [] { return Me::my->takeMessage("m", Record{}, {}); }, "messages/takeMessage",
       Record{{"messageID", "m"}, {"items", Record{}}}},
      {"finishEvent: places, events to open, trust of a card of the race",
       [] { return Me::my->finishEvent(storyEvent("A1_P1_Bar_radios_01")); }, "story/finishEvent",
       Record{{"eventSID", "A1_P1_Bar_radios_01"},
              {"placeSIDs", Value::List{"A1_P1"}},
              {"eventSIDsToBeOpened", Value::List{"A1_P1_B_strategy_tutorial"}},
              {"cardSIDAsPrerequisite", "card0037-1"},
              {"trustPointsToAdd", 10}}},
      {"finishEvent: a route and an item to receive",
       [] { return Me::my->finishEvent(storyEvent("A1_P5_B_beletto_01")); }, "story/finishEvent",
       Record{{"eventSID", "A1_P5_B_beletto_01"},
              {"routeSID", "A1_R3"},
              {"eventSIDsToBeOpened", Value::List{"C_cailum_event_guild_open"}},
              {"itemTypeToBeAcquired", "potion"},
              {"quantityToBeAcquired", 3}}},
      {"setDifficultyOfTask 0", [] { return Me::my->setDifficultyOfTask(0); }, nullptr, {}},
      {"setTokenId without token", [] { return Me::my->setTokenId("tokenGcm", ""); }, nullptr, {}},
      {"presentCrystals to nobody",
       [] {
         // With nobody to give to, the call resolves with true and sends nothing, which the null
         // path in this case confirms.
         return Me::my->presentCrystals({}, 5).then([](bool nobody) { EXPECT_TRUE(nobody) << "resolves with true"; });
       },
       nullptr,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    journal.clear();
    auto p = c.call();
    ASSERT_TRUE(settle(p));
    EXPECT_TRUE(p.isFulfilled());
    if (!c.path) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    // Exactly one request per call. The list is emptied at the start of each round, so the first
    // entry belongs to this case.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, c.path);
    // The complete payloads are compared, so a key too many fails as well as one missing. This is
    // what shows that values not given are left out and not sent as null or 0.
    EXPECT_EQ(Value(sent[0].second), Value(c.payload));
  }
  // The monster trap sends null for a trap that catches nothing, and the
  // ISO 8601 time of now.
  sent.clear();
  // No catch is passed, yet the key must still be present with null, unlike the optional values in
  // the table above, which are left out.
  auto trap = Me::my->registerTrapForEnemies("P", "I", std::nullopt, Record{{"money", 5}});
  ASSERT_TRUE(settle(trap));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].second.get("catchedAt").isNull());
  EXPECT_TRUE(qwd::Utils::fromISO8601(sent[0].second.get("dateTimeDeployedAt").textOr("")));
  EXPECT_EQ(sent[0].second.get("dateTimeDeployedAt").textOr("").back(), 'Z');

  // Fusion never sends more experience than the rank's last level needs.
  const auto card = Me::my->cardsOwned().findOneByID(target);
  // The experience still missing to the top of the rank. If the rank ended at 1000 and the card
  // had 200, this would be 800, and a request for 1300 would have to send 800.
  const double cap = card->base()->maxExpOfThisRank() - card->expTotal();
  sent.clear();
  auto fusion = Me::my->powerUp(target, cap + 500, 0, {}, false, false);
  ASSERT_TRUE(settle(fusion));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second.get("exp"), Value(cap));
  // The bonus points follow from the capped experience and not from the amount asked for, and they
  // are cut to a whole number.
  EXPECT_EQ(sent[0].second.get("bonusPoint"), Value(std::floor(card->getLevelupNumOfCardAfterTrained(cap))));

  // A move in memory is sent by the next save: the third place of the area of index 0.
  sent.clear();
  auto moved = Me::my->setCurrentPosition(0, 2);
  ASSERT_TRUE(moved.isFulfilled());
  // Finds the place by a separate lookup, so the move is checked against the master data. Numbers
  // in an area count from 0, which makes 2 the third place.
  const auto third = qwd::Place::findOneByNumInArea(qwd::Area::findOneBy(Value(0), "index")->staticID.view(), 2);
  ASSERT_TRUE(third);
  EXPECT_EQ(moved.value(), third->staticID.str());
  auto saved = Me::my->saveCurrentPosition();
  ASSERT_TRUE(settle(saved));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second.get("areasSID"), Value(third->areaSID.str()));
  EXPECT_EQ(sent[0].second.get("placeSID"), Value(third->staticID.str()));
  EXPECT_THROW(Me::my->setCurrentPosition(0, 999), platform::Error);
  // The refused move left the position alone; the exception comes before anything is assigned.
  EXPECT_EQ(Me::my->position().placeSID, third->staticID.str());

  // Three cards marked read: three requests, one after another.
  sent.clear();
  // The ids belong to no card. That does not matter here, because the hook answers in place of the
  // server and only the order and the payloads are looked at.
  auto read = Me::my->markCardsRead({"a", "b", "c"});
  ASSERT_TRUE(settle(read));
  ASSERT_EQ(sent.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sent[i].first, "card/markRead");
    // Builds the one-letter ids again from the index: 0 gives "a", 1 gives "b", 2 gives "c".
    EXPECT_EQ(sent[i].second.get("cardOwnedID"), Value(std::string(1, static_cast<char>('a' + i))));
  }
  // A failure stops the series.
  sent.clear();
  Me::modifier = [&sent](const std::string& path, const Record& payload) {
    sent.emplace_back(path, payload);
    if (payload.get("cardOwnedID") == Value("b")) return Promise<std::shared_ptr<Me>>::rejected(platform::Error("lost"));
    return Promise<std::shared_ptr<Me>>::resolved(Me::my);
  };
  auto stopped = Me::my->markCardsRead({"a", "b", "c"});
  ASSERT_TRUE(settle(stopped));
  EXPECT_TRUE(stopped.isRejected());
  // "a" went through and "b" was sent and failed, so "c" is never sent. Cards marked before the
  // failure stay marked.
  EXPECT_EQ(sent.size(), 2u);
  Me::modifier = nullptr;
}

TEST_F(MeTest, SellingWithoutATotalSendsThePricesSumAndTheMainTeamTotalIsCutToAWholeNumber) {
  signUp();
  // Two cards priced 100 (100 a level, level 1) and 250 (50 a level, level 5).
  auto a = qwd::Card::findOneBySID("card0038-1")->ownize();
  std::shared_ptr<qwd::CardOwned> b;
  // Raises the experience by one until the card is worth 250. The test for null comes first, so
  // the price is not asked for before a card exists, and the bound of 5000 ends the loop if the
  // price is never reached. At 50 a level the price moves in steps, so it lands exactly on 250 at
  // level 5.
  for (double exp = 0; exp < 5000 && (!b || b->price() < 250); ++exp) b = qwd::Card::findOneBySID("card0037-1")->ownize(exp);
  // These two assertions tie the test to the bundled card data. If the prices there change, it
  // stops here and not at a puzzling total further down.
  ASSERT_EQ(a->price(), 100);
  ASSERT_EQ(b->price(), 250);
  qwd::ModelManager::syncRemote = false;
  // The twin really adds the cards, offline, before the hook is put in. The sale needs them in the
  // player's possession to look up their prices.
  auto owned = Me::my->makeCardsOwned2({a, b});
  ASSERT_TRUE(settle(owned));
  ASSERT_TRUE(owned.isFulfilled()) << owned.error().message();
  std::vector<std::pair<std::string, Record>> sent;
  Me::modifier = [&sent](const std::string& path, const Record& payload) {
    sent.emplace_back(path, payload);
    return Promise<std::shared_ptr<Me>>::resolved(Me::my);
  };
  auto sold = Me::my->sellCards({a->cardOwnedID(), b->cardOwnedID()});
  ASSERT_TRUE(settle(sold));
  ASSERT_EQ(sent.size(), 1u);
  // No total was given, so it is worked out from the cards themselves: 100 + 250 = 350.
  EXPECT_EQ(sent[0].second.get("totalPrice"), Value(350));

  // The ten sums of the main team, each addition cut to a whole number: a
  // sum's fraction never carries into the next.
  sent.clear();
  const auto t = Me::my->totalParamsOfOwnedCardsInMainTeam();
  double whole = 0;
  // Each sum is cut before it is added. Sums of 10.7 and 5.6 give 10 + 5 = 15, whereas cutting
  // their total of 16.3 would give 16.
  for (double sum : {t.power, t.powerSp, t.agility, t.defence, t.strength, t.vitality, t.intelligence, t.luck, t.piety,
                     t.hp})
    whole += std::floor(sum);
  auto total = Me::my->updateTotalValueOfMainTeam();
  ASSERT_TRUE(settle(total));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second.get("totalValue"), Value(whole));
  Me::modifier = nullptr;
}

TEST_F(MeTest, ATrapOfOneKindNeverBlocksTheOtherKindAtThePlace) {
  signUp();
  qwd::ModelManager::syncRemote = false;
  // Each trap set uses up one of the item it is made of.
  auto held = Me::my->acquireItems(Record{{"potion", 4.0}});
  ASSERT_TRUE(settle(held));
  const auto monster = [](const std::string& place) {
    return Me::my->registerTrapForEnemies(place, "potion", std::nullopt, Record{{"money", 5}});
  };
  const auto player = [](const std::string& place) { return Me::my->registerTrapForUsers(place, "potion"); };
  struct Case {
    const char* name;
    std::function<Promise<void>(const std::string&)> first, second;
    const char* place;
  } cases[] = {
      {"a player trap where a monster trap stands", monster, player, "A1_P2"},
      {"a monster trap where a player trap stands", player, monster, "A1_P3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: the first kind is already standing when the second is set, and both must
    // succeed. The two cases swap the kinds, so neither direction is left out.
    for (const auto& set : {c.first, c.second}) {
      auto p = set(c.place);
      ASSERT_TRUE(settle(p));
      EXPECT_TRUE(p.isFulfilled()) << p.error().message();
    }
    // A second trap of either kind is refused at once.
    for (const auto& again : {c.first, c.second}) {
      try {
        (void)again(c.place);
        // Reached only if the second trap was accepted. The exception has to come from the call
        // itself, as its promise is thrown away.
        ADD_FAILURE() << "no error";
      } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), "この場所には既に罠を設置済みです");
      }
    }
  }
}

TEST_F(MeTest, GuardsThrowBeforeAnyRequest) {
  signUp();
  int sent = 0;
  // Counts requests in place of sending them. The count shows that a guard stops a call before it
  // reaches the server and does not merely report its refusal.
  Me::modifier = [&sent](const std::string&, const Record&) {
    ++sent;
    return Promise<std::shared_ptr<Me>>::resolved(Me::my);
  };
  const std::string card = Me::my->cardsOwned().map([](const qwd::CardOwned& c, size_t) { return c.cardOwnedID(); })[0];
  // The guards are tried at the exact edge, so the limits are read from the player and not written
  // as numbers that a change of the starting account would make wrong.
  const double bonus = Me::my->cardsOwned().findOneByID(card)->bonusPoint();
  // Teams are counted from 0, so their number is the first index that does not exist.
  const double teams = static_cast<double>(Me::my->teamsOwned().teams.size());
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"member index 6", [&] { Me::my->setCardOwnedAsAMemberOfTheParty(card, 0, 6); }, Me::INVALID_TEAM_PARAMETERS},
      {"team index past the end", [&] { Me::my->setCardOwnedAsAMemberOfTheParty(card, teams, 0); },
       Me::INVALID_TEAM_PARAMETERS},
      {"a card not owned", [&] { Me::my->setCardOwnedAsAMemberOfTheParty("nobody's", 0, 0); },
       Me::INVALID_TEAM_PARAMETERS},
      {"one bonus point too many", [&] { Me::my->assignPointsAdded(card, Record{{"luck", bonus + 1}}); },
       Me::NOT_ENOUGH_BONUS_POINTS},
      {"one crystal shard short", [&] { Me::my->playFreeGacha({}, Me::my->numOfCrystals() + 1); },
       Me::NOT_ENOUGH_CRYSTALS},
      {"one magic stone short", [&] { Me::my->playPremiumGacha({}, Me::my->credits() + 1); }, Me::NOT_ENOUGH_CREDITS},
      {"an evolution beyond the money", [&] { Me::my->evolveCard(card, "x", {}, Me::my->money + 1); }, ""},
      {"a fusion beyond the money", [&] { Me::my->powerUp(card, 10, Me::my->money + 1, {}, false, false); }, ""},
      {"a fusion of a card not owned", [&] { Me::my->powerUp("nobody's", 10, 0, {}, false, false); }, Me::NO_SUCH_CARD},
      {"points to a card not owned", [&] { Me::my->addPointsToProperties("nobody's", Record{{"luck", 1}}); },
       Me::NO_SUCH_CARD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
  // The count covers the whole table, so one request from any of the guarded calls would show
  // here.
  EXPECT_EQ(sent, 0);
  // The limits themselves pass.
  auto exact = Me::my->assignPointsAdded(card, Record{{"luck", bonus}});
  auto last = Me::my->setCardOwnedAsAMemberOfTheParty(card, 0, 5);
  auto fusion = Me::my->powerUp(card, 0, Me::my->money, {}, false, false);
  auto evolution = Me::my->evolveCard(card, "card0001-1", {}, Me::my->money);
  EXPECT_EQ(sent, 4);
  Me::modifier = nullptr;
}

}  // namespace

namespace {

// An own record over the bundled data for the queries: eight cards
// (card0001-1 costs 3 and supports nobody, card0037-1 costs 8 and is a
// supporter), five teams, four places cleared in two areas.
Record queryPlayer() {
  Record r = testplayers::playerRecord("me-q");
  Value::List cards;
  // Two kinds of card are enough for the queries: o1, o6, o7 and o8 are the cheap ones that
  // support nobody, o2 to o5 the supporters. The tables further down refer to these ids.
  for (const char* id : {"o1", "o6", "o7", "o8"}) cards.push_back(testplayers::ownedCard(id, "card0001-1"));
  for (const char* id : {"o2", "o3", "o4", "o5"}) cards.push_back(testplayers::ownedCard(id, "card0037-1"));
  r.set("cardObjsOwned", std::move(cards));
  // Teams 0 and 3 pair a supporter with a card that is none, team 1 holds a single card, team 2
  // has exactly three members and team 4 has four. Several cards stand in two teams, so the
  // queries must look through all of them.
  r.set("teamsOwned", Record{{"teams", Value::List{Value::List{"o1", "o2"}, Value::List{"o1"}, Value::List{"o3", "o4", "o5"},
                                                   Value::List{"o2", "o7"}, Value::List{"o6", "o3", "o4", "o5"}}},
                             {"main", 0}});
  auto place = [](const char* sid, int cleared) {
    return Value(Record{{"placeSID", sid}, {"cleared", cleared}, {"missionNum", 0}});
  };
  // An entry under "storyEvents" that is false marks an event as opened but not played. Area A2
  // has cleared places although it was never visited.
  r.set("situation",
        Record{{"storyEvents", Record{{"A1_P1_B_strategy_tutorial", false}}},
               {"areas", Value::List{Record{{"areaSID", "A1"},
                                            {"visited", 1},
                                            {"routes", Value::List{}},
                                            {"places", Value::List{place("A1_P1", 1), place("A1_P2", 1), place("A1_P3", 0)}}},
                                     Record{{"areaSID", "A2"},
                                            {"visited", 0},
                                            {"routes", Value::List{}},
                                            {"places", Value::List{place("A2_P1", 1), place("A2_P2", 1)}}}}}});
  // The text has brackets, a blank after the comma and a line break before the end. Reading it
  // must strip all of these to arrive at two plain ids.
  r.set("cardSIDsNotReadYetStr", "[card0001-1, card0037-1\r\n]");
  r.set("money", 10);
  r.set("stuffs", Record{{"potion", 2}});
  return r;
}

}  // namespace

TEST_F(MeTest, TheCurrentChapterIsTheLargestCountOfTheStoryEvents) {
  struct Case {
    const char* name;
    Record storyEvents;
    // The largest value over all entries. An event that is only opened counts as 1, a played one
    // as the chapter it leads to. An opened event beside a played one leading to chapter 2 gives
    // 2, and no entry gives 0.
    int chapter;
  } cases[] = {
      {"no entry", Record{}, 0},
      {"one opened event", Record{{"A1_P1_B_strategy_tutorial", false}}, 1},
      {"a played event whose chapter to come is 0", Record{{"A1_P1_Bar_radios_01", true}}, 0},
      {"the same event only opened", Record{{"A1_P1_Bar_radios_01", false}}, 1},
      {"a played event opening chapter 2 beside an opened one",
       Record{{"A1_P1_B_strategy_tutorial", false}, {"A5_P4_B_antino_01", true}}, 2},
      {"the chapter's event only opened", Record{{"A5_P4_B_antino_01", false}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record r = queryPlayer();
    // Only the events are exchanged; everything else in the record stays as queryPlayer() made it,
    // so a difference between cases can come only from them.
    r.at("situation").mutableRecord().set("storyEvents", c.storyEvents);
    EXPECT_EQ(Me::createInstance(r)->getCurrentChapter(), c.chapter);
  }
}

TEST_F(MeTest, QueriesOverTeamsStoryAndPlaces) {
  const auto me = Me::createInstance(queryPlayer());
  // The cost table below is worked out for this capacity. Should the level data change, the test
  // stops here and not with odd results in the single cases.
  ASSERT_EQ(me->capacityOfCost(), 30);

  struct TeamCase {
    const char* card;
    // Every team of the card has to pass. o3 sits in a team of four, which would do, but also in
    // one of exactly three, so its answer is false. A card in no team has nothing to fail and
    // gives true.
    bool notAlone;
    // A card in several teams is given with the last of them: o1 stands in teams 0 and 1 and
    // yields 1, o2 in 0 and 3 and yields 3.
    double team;  // NaN: in no team
  } teams[] = {
      {"o2", true, 3},   // two pairs whose other member supports nobody
      {"o1", false, 1},  // paired with a supporter, and alone in team 1
      {"o3", false, 4},  // in a team of exactly three
      {"o6", true, 4},   // in a team of four
      {"o7", false, 3},  // paired with a supporter
      {"o8", true, std::nan("")},
  };
  for (const auto& c : teams) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(me->isNotAloneInAllTeams(c.card), c.notAlone);
    // NaN is unequal to everything, itself included, so a card without a team has to be checked
    // with isnan and not with EXPECT_EQ.
    if (std::isnan(c.team)) EXPECT_TRUE(std::isnan(me->getTeamBelongsTo(c.card)));
    else EXPECT_EQ(me->getTeamBelongsTo(c.card), c.team);
  }

  // Team 2 costs 24 of the 30 the level allows.
  struct CostCase {
    const char* name;
    const char* card;
    // A member index within the team replaces that card, one beyond it adds to the team. A
    // supporter at index 0 gives 24 - 8 + 8 = 24 and fits, at index 3 it gives 24 + 8 = 32 and
    // does not; the cheap card there gives 27.
    double team, member;
    bool fits;
  } costs[] = {
    {"a supporter added at the end", "o2", 2, 3, false},
    {"a cheap card added at the end", "o1", 2, 3, true},
    {"a supporter in place of a supporter", "o2", 2, 0, true},
    {"a member of the team counts again", "o3", 2, 3, false},
    {"a member index far past the end adds", "o2", 2, 99, false},
    {"a card not owned", "nobody's", 1, 1, false},
  };
  for (const auto& c : costs) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(me->canAddCardOwnedAsAMemberOfTheParty(c.card, c.team, c.member), c.fits);
  }

  // Four places carry a cleared mark and the answer is 1, so this is not a plain count of the
  // marks.
  EXPECT_EQ(me->numOfPlacesClearedByPlayer(), 1);
  // Opened by default, opened by a mark, not opened; an unknown id is refused.
  EXPECT_TRUE(me->hasEventOpened("A1_P1_Bar_radios_01"));
  EXPECT_TRUE(me->hasEventOpened("A1_P1_B_strategy_tutorial"));
  EXPECT_FALSE(me->hasEventOpened("A1_P5_B_beletto_01"));
  EXPECT_THROW(me->hasEventOpened("no-such-event"), platform::Error);
  EXPECT_THROW(me->hasEventMeetsConditions("no-such-event"), platform::Error);
  // The tutorial needs the radio event played; the castle event needs A1_P4 cleared.
  EXPECT_FALSE(me->hasEventMeetsConditions("A1_P1_B_strategy_tutorial"));
  EXPECT_FALSE(me->hasEventMeetsConditions("A1_P5_B_beletto_01"));
  EXPECT_TRUE(me->hasEventMeetsConditions("A1_P1_Bar_radios_01"));
  // A second record that meets both conditions. It is built from the same base, so the answers
  // below can change only through the two played events and the place added here.
  Record played = queryPlayer();
  played.at("situation").mutableRecord().at("storyEvents").set("A1_P1_Bar_radios_01", true);
  played.at("situation").mutableRecord().at("storyEvents").set("A1_P1_B_strategy_tutorial", true);
  // A1_P4 is not listed in the base record at all, so it is appended to the first area, which is
  // A1. A place without an entry counts as not cleared.
  played.at("situation").mutableRecord().at("areas").mutableList()[0].mutableRecord().at("places").push(
      Record{{"placeSID", "A1_P4"}, {"cleared", 1}, {"missionNum", 0}});
  const auto later = Me::createInstance(played);
  EXPECT_TRUE(later->hasEventMeetsConditions("A1_P1_B_strategy_tutorial"));
  EXPECT_TRUE(later->hasEventMeetsConditions("A1_P5_B_beletto_01"));

  // The record written out: player fields, then own fields.
  EXPECT_EQ(later->cardSIDsNotReadYet(), (std::vector<std::string>{"card0001-1", "card0037-1"}));
  // Both spellings of an empty list must give no ids, and not one id that is an empty text.
  for (const char* empty : {"", "[]"}) {
    Record r = queryPlayer();
    r.set("cardSIDsNotReadYetStr", empty);
    EXPECT_TRUE(Me::createInstance(r)->cardSIDsNotReadYet().empty()) << empty;
  }
  const Record out = later->toObject();
  EXPECT_EQ(out.get("username"), Value("me-q"));
  // Written back in plain form, joined by a comma without brackets or blanks, whatever spacing the
  // text had when it was read.
  EXPECT_EQ(out.get("cardSIDsNotReadYetStr"), Value("card0001-1,card0037-1"));
  EXPECT_EQ(out.get("money"), Value(10));
  EXPECT_EQ(out.get("stuffs"), Value(Record{{"potion", 2}}));
  EXPECT_EQ(out.get("difficultyOfTask"), Value(1));
  EXPECT_EQ(out.get("situation")["storyEvents"]["A1_P1_Bar_radios_01"], Value(true));
  EXPECT_TRUE(out.get("cardObjsOwned").isList());
}

TEST_F(MeTest, OfflineANewAccountIsTheTemplateUserOfTheLoadedMasterData) {
  // Switched off before the sign-up, so here the account itself is made on the device, unlike in
  // the tests that turn it off afterwards.
  qwd::ModelManager::syncRemote = false;
  qwd::InitialUser::fixedUsername = "offline1";
  // The number of calls is taken before the sign-up and compared at the very end, so it covers the
  // creation of the account, the login and the play after it.
  const size_t callsBefore = server->calls().size();
  signUp();
  // The fixed name is a static, so it is emptied as soon as the account exists and does not reach
  // accounts made later in the process.
  qwd::InitialUser::fixedUsername.clear();
  ASSERT_TRUE(Me::my && Me::my->isBuilt());
  EXPECT_EQ(Me::my->username(), "offline1");
  EXPECT_EQ(qwd::LocalKVS::load("username"), Value("offline1"));
  EXPECT_EQ(Me::my->cardsOwned().length(), 7u);
  // One area state per loaded area, with their routes and places.
  const Value& areas = Me::my->ownRecord().get("situation")["areas"];
  ASSERT_EQ(areas.size(), qwd::Area::instances().size());
  size_t places = 0;
  // Adds up the places of all areas. Together with the number of areas this shows that the new
  // account has a state for as many places as are loaded, however large the master data is.
  for (const Value& a : areas.asList()) places += a["places"].size();
  EXPECT_EQ(places, qwd::Place::instances().size());
  EXPECT_TRUE(Me::my->hasAreaBeenVisited("A1"));
  EXPECT_TRUE(Me::my->isPointCleared("A1_P1"));
  EXPECT_FALSE(Me::my->isPointCleared("A1_P2"));
  // The local twins play on it; nothing reached the server.
  auto cleared = Me::my->clearPoint("A1_P2");
  ASSERT_TRUE(settle(cleared));
  // A place that the template left uncleared changes through the local twin, so the new account
  // can be played on without a server.
  EXPECT_TRUE(Me::my->isPointCleared("A1_P2"));
  EXPECT_EQ(server->calls().size(), callsBefore);
}
