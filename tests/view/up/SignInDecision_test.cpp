// The title page's sign-in decision against the game-server stand-in on
// loopback: which account it signs in with, what each failure repeats, and
// where the player goes.
#include "view/up/SignInDecision.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DevServer.h"
#include "models/ModelManager.h"
#include "models/dataController.h"
#include "models/dynamics/Message.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/Me.h"
#include "models/io/Crypt.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/io/StoredCredentials.h"
#include "models/statics/SignedInPlayer.h"
#include "support/NetFixture.h"
#include "support/TempDir.h"
#include "view/up/MeAccounts.h"
#include "view/up/top_page.h"

namespace {

using devserver::FaultSwitch;
using platform::Record;
using platform::Value;
using qwd::Me;
using qwd::SignInDecision;

constexpr const char* kWireKey = "test-wire-key-16";

// The members are public because the functions in kCases stand outside the class and read and set
// them.
class SignInDecisionTest : public testsupport::NetFixture {
 public:
  // A fault hits the next `times` calls of `path` and then wears off, so the number decides which
  // attempt is the first to get through.
  struct Fault {
    FaultSwitch::Kind kind;
    const char* path;
    int times;
  };
  struct Case {
    const char* name;
    std::function<void(SignInDecisionTest&)> prepare;
    std::vector<Fault> faults;
    // How many times the completion step is refused before the real one runs.
    int completionFailures;
    // The player API paths the sign-in sends, in order.
    std::vector<std::string> paths;
    int retries;
    // The number of the page in the "up" category: 2 is the registration page, 3 the advice and 4
    // the logo.
    int route;
    std::function<void(SignInDecisionTest&)> check;
  };

  // The server has to be running before the endpoint is set, because the address is built from the
  // port it reports. The request key and the job manager are shared by the whole process and are
  // cleared so that nothing carries over from an earlier test.
  void SetUp() override {
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, clientDir.path()), "");
    server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{0, serverDir.path(), kWireKey, 300, {}});
    qwd::RESTClientRails::endpoint = "http://127.0.0.1:" + std::to_string(server->port()) + "/v1/";
    qwd::RESTClientRails::reqKey.reset();
    qwd::RESTClient::resetJobManager();
    qwd::ModelManager::syncRemote = true;
    facade = std::make_unique<qwd::dataController>(qwd::ModelManager::CollectionList{});
  }
  // Undoes what the tests leave in class-wide state. The facade goes before the state of its class
  // is reset, and the server stays up until its clients have been cleared.
  void TearDown() override {
    facade.reset();
    qwd::dataController::resetClassState();
    qwd::Message::resetClassState();
    qwd::RESTClient::resetJobManager();
    Me::my.reset();
    qwd::SignedInPlayer::setCurrent({});
    qwd::RESTClientRails::reqKey.reset();
    server.reset();
    testplayers::unloadBundledCatalogue();
    qwd::Crypt::clearKey();
  }

  template <class T>
  void settle(const platform::Promise<T>& p) {
    // ASSERT leaves this function alone and not its caller. Callers go on after a failure, and the
    // table test asks HasFatalFailure() once the preparation is done.
    ASSERT_TRUE(pump(p, 10000));
    ASSERT_FALSE(p.isRejected()) << p.error().message();
  }
  // A device account made and signed in the ordinary way, then left: only
  // its stored credentials remain. With `nickName`, it has one; with
  // `finished`, the end of the tutorial is recorded.
  void storedAccount(const std::string& nickName = "", bool finished = false) {
    settle(Me::initialize());
    auto raw = Me::login();
    settle(raw);
    // The instance is needed for the two optional steps below, which act on the signed-in player.
    Me::createInstance(raw.value().asRecord());
    if (!nickName.empty()) settle(Me::my->setNickName(nickName));
    if (finished) settle(Me::my->markEventsPlayed({"finishedTutorial"}));
    // Drops the player in memory while the credentials on the device stay, as after a restart of
    // the game.
    Me::my.reset();
  }
  std::string stored(const char* key) const { return qwd::LocalKVS::load(key).textOr(""); }
  // The usernames of the accounts set aside on the device, oldest first.
  std::vector<std::string> setAside() const {
    std::vector<std::string> out;
    const Value list = qwd::LocalKVS::load(qwd::StoredCredentials::SET_ASIDE_KEY);
    // A value that isn't a list, as when nothing has been set aside yet, reads as an empty list.
    for (const Value& entry : list.isList() ? list.asList() : Value::List{}) out.push_back(entry["username"].textOr(""));
    return out;
  }
  // How many calls of `path` since call `from` the stand-in answered with `outcome`.
  size_t answeredSince(size_t from, const std::string& path, const std::string& outcome) {
    // Works on what calls() returned at this point, and `from` is an index into it, so calls made
    // during the preparation can be left out.
    auto calls = server->calls();
    size_t n = 0;
    for (size_t i = from; i < calls.size(); ++i) n += calls[i].path == path && calls[i].outcome == outcome;
    return n;
  }
  // The account paths ("users/...") sent since call `from`, in order.
  std::vector<std::string> pathsSince(size_t from) {
    // Other paths such as "messages" are left out, so the expected lists hold the account traffic
    // alone. The mail count is checked through sentSince instead.
    std::vector<std::string> out;
    auto calls = server->calls();
    for (size_t i = from; i < calls.size(); ++i)
      if (calls[i].path.starts_with("users/")) out.push_back(calls[i].path);
    return out;
  }
  // Counts the calls whatever their outcome, so failed and repeated ones are included.
  size_t sentSince(size_t from, const std::string& path) {
    auto calls = server->calls();
    size_t n = 0;
    for (size_t i = from; i < calls.size(); ++i) n += calls[i].path == path;
    return n;
  }

  testsupport::TempDir clientDir;
  testsupport::TempDir serverDir;
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<qwd::dataController> facade;
  // Index of the first call that belongs to the decision, set once the preparation is over.
  size_t from = 0;
  bool specifyUser = false;
  // The decision writes to this as well as reading it: after a forced registration has made its
  // account, the checks find it false again.
  bool forceToRegister = false;
  std::string username;
  std::string password;
  // The stored username as it was before the decision, for the checks to compare with.
  std::string before;
};

// These two lists must stand above kCases, which is built from them when the program starts;
// objects in one source file are initialised in the order they are written.
const std::vector<std::string> kNew = {"users/create", "users/login", "users/me"};
const std::vector<std::string> kStored = {"users/login", "users/me"};

// Joins expected paths so that a row reads as its attempts in order: kStored + kNew is login, me,
// create, login, me. The first list is taken by value, so the constants stay as they are.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row per situation, in the field order of Case. A nullptr for prepare or check becomes an
// empty function, which the test skips.
const SignInDecisionTest::Case kCases[] = {
    {"the fixed user, leaving the stored account alone",
     [](SignInDecisionTest& t) {
       t.storedAccount();
       t.before = t.stored("username");
       // Made directly through the REST call, so the device's stored credentials still belong to
       // the first account. This creation happens before `from` is set, which is why the row
       // expects no users/create.
       auto made = qwd::RESTClient::Users::create(Value(Record{{"password", "fixed-user-pw"}}));
       t.settle(made);
       t.username = made.value()["username"].asText();
       t.password = "fixed-user-pw";
       t.specifyUser = true;
     },
     {}, 0, kStored, 0, 2,
     [](SignInDecisionTest& t) {
       // Signing in as the fixed user must not overwrite what the device has stored.
       EXPECT_EQ(t.stored("username"), t.before);
       EXPECT_EQ(Me::my->username(), t.username);
     }},
    {"forced registration empties the stored account and makes a new one",
     [](SignInDecisionTest& t) {
       // This account would go to page 4. Ending on page 2 shows that the new, nameless account
       // was used instead.
       t.storedAccount("ある人", true);
       t.before = t.stored("username");
       t.forceToRegister = true;
     },
     {}, 0, kNew, 0, 2,
     [](SignInDecisionTest& t) {
       EXPECT_NE(t.stored("username"), t.before);
       EXPECT_EQ(Me::my->username(), t.stored("username"));
     }},
    {"a stored account with a nickname and the tutorial done goes to the logo",
     [](SignInDecisionTest& t) { t.storedAccount("ある人", true); }, {}, 0, kStored, 0, 4, nullptr},
    {"a stored account with a nickname but not the tutorial goes to the advice",
     [](SignInDecisionTest& t) { t.storedAccount("ある人"); }, {}, 0, kStored, 0, 3, nullptr},
    {"no stored account: a new one, to the registration page", nullptr, {}, 0, kNew, 0, 2,
     [](SignInDecisionTest& t) { EXPECT_FALSE(t.stored("username").empty()); }},
    {"one empty users/me: the retry signs in with the stored account again",
     [](SignInDecisionTest& t) {
       t.storedAccount("ある人", true);
       t.before = t.stored("username");
     },
     {{FaultSwitch::Kind::EmptyReply, "users/me", 1}}, 0, kStored + kStored, 1, 4,
     [](SignInDecisionTest& t) {
       // A single empty reply is not enough to give up the account, so registration is not forced
       // yet.
       EXPECT_FALSE(t.forceToRegister);
       EXPECT_EQ(t.stored("username"), t.before);
     }},
    {"two empty users/me in a row: the stored account is abandoned",
     [](SignInDecisionTest& t) {
       // The first two attempts sign in with the stored account and get nothing back. The third
       // one registers, which gives seven calls, two retries and page 2, since the new account has
       // no nickname.
       t.storedAccount("ある人", true);
       t.before = t.stored("username");
     },
     {{FaultSwitch::Kind::EmptyReply, "users/me", 2}}, 0, kStored + kStored + kNew, 2, 2,
     [](SignInDecisionTest& t) {
       EXPECT_FALSE(t.forceToRegister) << "off once its account is made";
       EXPECT_NE(t.stored("username"), t.before);
       EXPECT_EQ(t.setAside(), std::vector<std::string>{t.before}) << "kept aside, never erased";
     }},
    {"empty users/me for the new account too: one new account per decision",
     [](SignInDecisionTest& t) {
       // The third empty reply hits the new account's own users/me. The fourth attempt logs in
       // with that account rather than making another, so the paths end in kStored.
       t.storedAccount("ある人", true);
       t.before = t.stored("username");
     },
     {{FaultSwitch::Kind::EmptyReply, "users/me", 3}}, 0, kStored + kStored + kNew + kStored, 3, 2,
     [](SignInDecisionTest& t) {
       EXPECT_EQ(t.answeredSince(t.from, "users/create", "ok"), 1u);
       EXPECT_EQ(t.setAside(), std::vector<std::string>{t.before});
       EXPECT_EQ(Me::my->username(), t.stored("username"));
     }},
    {"a dropped account creation is repeated as sent and answered with the first account", nullptr,
     {{FaultSwitch::Kind::DropAfterApply, "users/create", 1}}, 0, std::vector<std::string>{"users/create"} + kNew, 1, 2,
     [](SignInDecisionTest& t) {
       // The server carried out the first creation but its reply was lost. Because the same
       // request is sent again, the server recognises it and answers "replayed" with the account
       // it already has; a fresh request would have left a second account behind.
       EXPECT_EQ(t.answeredSince(t.from, "users/create", "ok"), 1u);
       EXPECT_EQ(t.answeredSince(t.from, "users/create", "replayed"), 1u);
       EXPECT_EQ(Me::my->username(), t.stored("username"));
     }},
    {"a forced registration whose creation is dropped sets the stored account aside once",
     [](SignInDecisionTest& t) {
       t.storedAccount("ある人", true);
       t.before = t.stored("username");
       // The forcing is still on when the retry comes, so this row guards against setting the old
       // account aside a second time.
       t.forceToRegister = true;
     },
     {{FaultSwitch::Kind::DropAfterApply, "users/create", 1}}, 0, std::vector<std::string>{"users/create"} + kNew, 1, 2,
     [](SignInDecisionTest& t) {
       EXPECT_EQ(t.answeredSince(t.from, "users/create", "ok"), 1u);
       EXPECT_EQ(t.setAside(), std::vector<std::string>{t.before});
       EXPECT_FALSE(t.forceToRegister);
     }},
    {"a failed account creation: the retry runs the whole decision", nullptr,
     {{FaultSwitch::Kind::NG, "users/create", 1}}, 0, std::vector<std::string>{"users/create"} + kNew, 1, 2, nullptr},
    {"a failed login: the retry runs the whole decision",
     [](SignInDecisionTest& t) { t.storedAccount("ある人", true); },
     {{FaultSwitch::Kind::NG, "users/login", 1}}, 0, std::vector<std::string>{"users/login"} + kStored, 1, 4, nullptr},
    {"a failed users/me: the retry runs the whole decision",
     [](SignInDecisionTest& t) { t.storedAccount("ある人"); },
     {{FaultSwitch::Kind::Empty5xx, "users/me", 1}}, 0, kStored + kStored, 1, 3, nullptr},
    {"a refused completion step: the retry repeats only that step", nullptr, {}, 2, kNew, 2, 2, nullptr},
    {"a failed mail count in the facade's sign-in: the retry repeats only that step",
     [](SignInDecisionTest& t) { t.storedAccount("ある人", true); },
     {{FaultSwitch::Kind::NG, "messages", 2}}, 0, kStored, 2, 4,
     [](SignInDecisionTest& t) { EXPECT_EQ(t.sentSince(t.from, "messages"), 3u) << "the step ran three times"; }},
};

// Adds the table's rows to the fixture. It is a class of its own because Case is declared inside
// the fixture and has to exist before it can be the parameter type.
class SignInDecisionTable : public SignInDecisionTest, public ::testing::WithParamInterface<SignInDecisionTest::Case> {};

TEST_P(SignInDecisionTable, SignsInRoutesAndRetries) {
  const Case& c = GetParam();
  if (c.prepare) c.prepare(*this);
  ASSERT_FALSE(HasFatalFailure());
  // Taken after the preparation, and the faults are set after that, so the preparation's own
  // creations and logins neither count nor use up a fault.
  from = server->calls().size();
  for (const Fault& f : c.faults) server->faults().set(f.kind, f.path, f.times);

  // The route starts at -1, which no row expects, so a decision that goes nowhere is told apart
  // from a real page.
  int completionFailures = c.completionFailures, retries = 0, route = -1;
  qwd::MeAccounts accounts;
  SignInDecision::Hooks hooks;
  hooks.complete = [&](const Value& record) {
    // With 2 in the row the first two calls are refused and the third goes through. Since the
    // expected paths hold a single sign-in, this also proves that the retry leaves the account
    // calls alone.
    if (completionFailures-- > 0) return platform::Promise<void>::rejected(platform::Error("refused"));
    // The real step sends the "messages" call. Two faults on that path therefore mean two retries
    // and three calls, with login and users/me sent once.
    return qwd::top_page::completeSignIn(facade.get(), record);
  };
  hooks.showRetry = [&](const platform::Error&) { ++retries; };
  hooks.routed = [&](qwd::PageAddress page) {
    EXPECT_EQ(page.category, "up");
    route = page.num;
  };
  // Declared after the accounts and the variables its hooks refer to, so it is destroyed before
  // them.
  SignInDecision decision(accounts, {specifyUser, username, password, forceToRegister}, std::move(hooks));
  decision.start();
  // A second start while signing in must change nothing; a second run would show up as extra calls
  // in the path comparison.
  decision.start();
  EXPECT_EQ(decision.state(), SignInDecision::State::SigningIn);
  // One wait more than the expected dialogs: with 2 retries the third wait should end in Routed. A
  // dialog too many is answered once more and leaves the loop with the state SigningIn, which the
  // check below catches.
  for (int shown = 0; shown <= c.retries; ++shown) {
    ASSERT_TRUE(loop.runUntil([&] { return decision.state() != SignInDecision::State::SigningIn; }, 10000));
    if (decision.state() != SignInDecision::State::RetryDialog) break;
    decision.retry();
  }
  EXPECT_EQ(decision.state(), SignInDecision::State::Routed);
  EXPECT_EQ(retries, c.retries);
  EXPECT_EQ(route, c.route);
  // The whole sequence is compared, so a call that is missing, extra or out of order fails the
  // row.
  EXPECT_EQ(pathsSince(from), c.paths);
  EXPECT_GE(sentSince(from, "messages"), 1u) << "the facade completed the sign-in";
  if (c.check) c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignInDecisionTable, ::testing::ValuesIn(kCases), [](const auto& info) {
  // Test names may hold letters, digits and underscores, so other characters are replaced: "a
  // failed login: the" becomes "a_failed_login__the". Two rows whose names differ in punctuation
  // alone would get the same name.
  std::string name;
  // The cast is needed because std::isalnum is undefined for negative values, which a plain char
  // can hold.
  for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// The nickname is looked at first: without one the player goes to registration even with the
// tutorial finished. The tutorial's end matters once there is a name.
TEST(SignInRoute, GoesByNicknameAndTheTutorialsEnd) {
  struct Row {
    const char* nickName;
    bool finished;
    qwd::PageAddress page;
  } rows[] = {{"", false, qwd::Pages::regist_page},
              {"", true, qwd::Pages::regist_page},
              {"abc", false, qwd::Pages::lighting_page},
              {"abc", true, qwd::Pages::logo_page}};
  for (const Row& r : rows) EXPECT_EQ(SignInDecision::routeFor(r.nickName, r.finished), r.page) << r.nickName;
}

}  // namespace
