// The player's account at sign-up and sign-in, with the built client in its
// window on a private X display, its start button pressed as a player does
// (xdotool), against the game-server stand-in: a full disk at sign-up, empty
// "users/me" replies, a lost reply to "users/create", another server's cookie
// carrying another player's session, another account's record, and
// redirects of the sign-in to another server. After each, what the device
// keeps and what the stand-in made are checked across a restart: every
// account made for the device is the one it keeps, and it signs in.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FaultSwitch.h"
#include "FaultWorld.h"
#include "HostileFront.h"
#include "PlayerApi.h"
#include "models/io/RESTClientRails.h"
#include "models/io/StoredCredentials.h"

extern char** environ;

namespace {

using namespace faultworld;
using devserver::FaultSwitch;
using Clock = std::chrono::steady_clock;

// Where the title page's start button sits on the 640 x 960 stage, which the
// window shows at its own size on a screen that large.
constexpr int kStartX = 320, kStartY = 745;
constexpr int kTapEveryMs = 700;
constexpr int kWindowRunMs = 60000;
// The title page's log line when the device cannot keep the sign-up.
constexpr const char* kSignInStopped = "the sign-in cannot go on";

// An X server of the case's own, so that no other window takes its taps;
// DISPLAY names it while it lives.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> argv = {"Xvfb", "-displayfd", fd, "-screen", "0", "800x1100x24", "-nolisten", "tcp"};
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (pid_ > 0 && ::poll(&ready, 1, 10000) == 1) {
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) return;
    if (const char* d = std::getenv("DISPLAY")) before_ = d;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ok_ = true;
  }
  ~PrivateDisplay() {
    if (before_) ::setenv("DISPLAY", before_->c_str(), 1);
    else ::unsetenv("DISPLAY");
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;
  bool ok() const { return ok_; }

 private:
  pid_t pid_ = -1;
  bool ok_ = false;
  std::optional<std::string> before_;
};

// Presses the start button's place in the client's window, again and again:
// before the title page a press meets nothing, on it a press starts the
// sign-in, and on a retry dialog or a notice it is the tap that retries.
class StartPresser {
 public:
  void tick() {
    const auto now = Clock::now();
    if (now - last_ < std::chrono::milliseconds(kTapEveryMs)) return;
    last_ = now;
    if (window_.empty()) {
      const auto found = testsupport::runProgramCapturing({"xdotool", "search", "--name", "^cardrpg$"}, 3000);
      window_ = found.out.substr(0, found.out.find('\n'));
      if (window_.empty()) return;
    }
    testsupport::runProgram({"xdotool", "mousemove", "--window", window_, std::to_string(kStartX),
                             std::to_string(kStartY), "click", "1"},
                            3000);
    ++presses;
  }
  int presses = 0;

 private:
  std::string window_;
  Clock::time_point last_{};
};

// Which accounts the stand-in made for the device since call `from`.
struct Creates {
  size_t made = 0;
  size_t replayed = 0;
};
Creates createsSince(World& w, size_t from) {
  Creates c;
  const auto calls = w.server().calls();
  for (size_t i = from; i < calls.size(); ++i)
    if (calls[i].path == "users/create") {
      c.made += calls[i].outcome == "ok";
      c.replayed += calls[i].outcome == "replayed";
    }
  return c;
}
bool sentSince(World& w, size_t from, const std::string& path) {
  const auto calls = w.server().calls();
  for (size_t i = from; i < calls.size(); ++i)
    if (calls[i].path == path) return true;
  return false;
}

// The client in its window, its start button pressed until `done` holds
// (asked every few hundred milliseconds) or the run has lasted `maxMs`; then
// it is ended, as a player closes a phone's app.
testsupport::KillableRun runPressingStart(World& w, const std::function<bool()>& done, int maxMs = kWindowRunMs,
                                          uint64_t fileSizeLimit = 0, const std::string& endsOnLog = "") {
  StartPresser presser;
  const auto start = Clock::now();
  auto lastAsked = start;
  testsupport::ProgramOptions options;
  options.timeoutMs = maxMs + 10000;
  options.fileSizeLimit = fileSizeLimit;
  if (!endsOnLog.empty())
    options.killOnOutput = [&](const std::string&, const std::string& err) {
      return err.find(endsOnLog) != std::string::npos;
    };
  options.killWhen = [&] {
    const auto now = Clock::now();
    if (now - start > std::chrono::milliseconds(maxMs)) return true;
    if (now - lastAsked > std::chrono::milliseconds(250)) {
      lastAsked = now;
      if (done()) return true;
    }
    presser.tick();
    return false;
  };
  auto run = testsupport::runProgramWith(
      {clientProgram().string(), "--data-dir", w.data.string(), "--settings", w.settings.string()}, options);
  std::printf("%d presses, status %d, %zu + %zu bytes of output in %lld ms\n", presser.presses, run.status,
              run.out.size(), run.err.size(),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()));
  return run;
}

// What the device keeps of its account, read with the client's own code.
struct Kept {
  std::string username;
  std::string password;  // clear; empty when none reads back
  Value setAside;
};
Kept keptOnDisk(const World& w) {
  std::lock_guard lock(dataDirectoryLock());
  platform::DataDirectory::setRoot(w.data);
  Kept k;
  {
    platform::KeyValueStore s(w.store);
    k.username = s.get("username").textOr("");
    k.setAside = s.get(qwd::StoredCredentials::SET_ASIDE_KEY);
    try {
      k.password = qwd::PasswordVault::unprotect(s.get("password").textOr(""));
    } catch (const std::exception&) {
    }
  }
  platform::DataDirectory::setRoot("");
  return k;
}

// The stand-in takes these credentials for a sign-in.
bool signsIn(World& w, const std::string& username, const std::string& password) {
  httplib::Client client("127.0.0.1", w.server().port());
  const Value body(Record{{"user", Value(Record{{"login", username}, {"password", password}})}});
  auto r = client.Post("/v1/users/login", qwd::Crypt::encryptSimple(body.toJson()), "application/json");
  if (!r || r->status != 200) return false;
  return Value::fromJson(qwd::Crypt::decryptSimple(r->body))["username"] == Value(username);
}

// After the faulted run: a restart reaches the title page, and the device
// keeps the one account made for it since call `from`, which signs in.
void expectOneKeptAccount(World& w, size_t from, const std::string& what) {
  SCOPED_TRACE(what);
  const auto start = Clock::now();
  const auto restart = w.run();
  std::printf("restarted to the title page in %lld ms\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()));
  EXPECT_EQ(restart.status, 0) << restart.out << restart.err;
  EXPECT_NE(restart.out.find(kTitlePage), std::string::npos) << restart.out << restart.err;
  const Kept kept = keptOnDisk(w);
  EXPECT_EQ(createsSince(w, from).made, 1u) << "accounts the device cannot sign in to again were made";
  ASSERT_FALSE(kept.username.empty()) << "no account kept";
  EXPECT_TRUE(signsIn(w, kept.username, kept.password)) << "the kept account does not sign in";
}

// The player calls the stand-in answered for `account` since call `from`.
size_t callsFor(World& w, size_t from, const std::string& account) {
  size_t n = 0;
  const auto calls = w.server().calls();
  for (size_t i = from; i < calls.size(); ++i) n += calls[i].account == account;
  return n;
}

// Another player's account on the stand-in, signed in: its id, its session
// and its own "users/me" reply as the stand-in enciphers it.
struct OtherPlayer {
  std::string username;
  std::string session;
  std::string record;
};
OtherPlayer otherPlayer(World& w) {
  constexpr const char* kOtherPassword = "another-players-password-2207";
  httplib::Client client("127.0.0.1", w.server().port());
  auto post = [&](const char* path, const Value& body, const httplib::Headers& headers = {}) {
    return client.Post(std::string("/v1/") + path, headers, qwd::Crypt::encryptSimple(body.toJson()),
                       "application/json");
  };
  OtherPlayer o;
  auto created = post("users/create", Value(Record{{"password", kOtherPassword}}));
  if (!created || created->status != 200) return o;
  o.username = Value::fromJson(qwd::Crypt::decryptSimple(created->body))["_id"].textOr("");
  auto login = post("users/login", Value(Record{{"user", Value(Record{{"login", o.username}, {"password", kOtherPassword}})}}));
  if (!login || login->status != 200) return o;
  const std::string cookie = login->get_header_value("Set-Cookie");
  const size_t eq = cookie.find('=');
  o.session = cookie.substr(eq + 1, cookie.find(';') - eq - 1);
  const std::string key = Value::fromJson(qwd::Crypt::decryptSimple(login->body))["reqKey"].textOr("");
  auto me = post("users/me", Value(Record{{"r", key}}),
                 {{"Cookie", std::string(devserver::PlayerApi::kSessionCookie) + "=" + o.session}});
  if (me && me->status == 200) o.record = me->body;
  return o;
}

// After the faulted run: a normal restart reaches the title page, the device
// keeps the account it had, which signs in, no account was made for it since
// call `from`, and the stand-in played no call of the other player.
void expectOwnAccountKept(World& w, size_t from, const OtherPlayer& other, const std::string& what) {
  SCOPED_TRACE(what);
  const auto restart = w.run();
  EXPECT_EQ(restart.status, 0) << restart.out << restart.err;
  EXPECT_NE(restart.out.find(kTitlePage), std::string::npos) << restart.out << restart.err;
  w.expectAccountIntact(false);
  EXPECT_EQ(createsSince(w, from).made, 0u) << "an account was made for a device that had one";
  EXPECT_EQ(callsFor(w, from, other.username), 0u) << "the client played the other player's account";
  EXPECT_TRUE(signsIn(w, keptOnDisk(w).username, kPassword)) << "the kept account does not sign in";
}

class FaultAccount : public FaultTest {
 protected:
  void SetUp() override {
    FaultTest::SetUp();
    if (HasFatalFailure()) return;
    display_.emplace();
    if (!display_->ok()) GTEST_FAIL() << "no private X display (Xvfb)";
    if (testsupport::runProgram({"xdotool", "version"}, 5000) != 0) GTEST_FAIL() << "xdotool is not installed";
  }
  void TearDown() override {
    display_.reset();
    FaultTest::TearDown();
  }

  // The data folder of a device that has started once, so that its
  // collections and pictures are cached, and has no account yet; made by the
  // first case that asks.
  static const fs::path& startedDevice() {
    static testsupport::TempDir kept;
    static const fs::path started = kept.path() / "data";
    if (!fs::exists(started)) {
      World first;
      fs::remove_all(first.data);
      // A busy machine may time a cold start's download out; the next
      // start goes on from what the first one cached.
      auto run = first.run();
      for (int again = 0; again < 2 && run.status != 0; ++again) run = first.run();
      EXPECT_EQ(run.status, 0) << run.out << run.err;
      fs::copy(first.data, started, fs::copy_options::recursive);
    }
    return started;
  }
  // The world's device, its account kept, has started once before.
  static void startedBefore(World& w) {
    fs::copy(startedDevice() / "cache", w.data / "cache", fs::copy_options::recursive);
  }
  // The world's device has started once before and has no account.
  static void neverSignedUp(World& w) {
    fs::remove_all(w.data);
    fs::copy(startedDevice(), w.data, fs::copy_options::recursive);
    ASSERT_FALSE(fs::exists(w.data / qwd::PasswordVault::KEY_FILE_NAME));
    ASSERT_TRUE(keptOnDisk(w).username.empty());
  }

 private:
  std::optional<PrivateDisplay> display_;
};

// A disk too full for the store's write, or for the device key's file: the
// sign-up stops with a notice that names the storage, the log names the
// cause, and no account is made that the device does not keep.
TEST_F(FaultAccount, AFullDiskAtSignUpStopsItClearlyAndMakesNoAccountTheDeviceLoses) {
  const struct {
    const char* name;
    uint64_t fileSizeLimit;
    std::vector<std::string> logged;
  } cases[] = {
      {"the store cannot be written", 1024, {kSignInStopped, "cannot be written"}},
      {"the device key cannot be written", 16, {kSignInStopped, qwd::PasswordVault::KEY_FILE_WRITE, "File too large"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    neverSignedUp(w);
    if (HasFatalFailure()) return;
    const size_t from = w.callCount();
    const auto full = runPressingStart(
        w, [&] { return sentSince(w, from, "messages"); }, kWindowRunMs, c.fileSizeLimit, kSignInStopped);
    EXPECT_FALSE(full.timedOut);
    for (const auto& line : c.logged) EXPECT_NE(full.err.find(line), std::string::npos) << line << "\n" << full.err;
    EXPECT_FALSE(sentSince(w, from, "messages")) << "the game went on without its account kept";
    const size_t restarted = w.callCount();
    const auto later = runPressingStart(w, [&] { return sentSince(w, restarted, "messages"); });
    EXPECT_TRUE(sentSince(w, restarted, "messages")) << later.err;
    expectOneKeptAccount(w, from, c.name);
  }
}

// Every "users/me" empty for a while: the stored account is kept aside,
// never erased, one new account is made for the decision, and later empty
// replies sign in with it rather than making more.
TEST_F(FaultAccount, EmptyUsersMeRepliesKeepTheStoredAccountAsideAndMakeOneNewAccount) {
  World w;
  startedBefore(w);
  const Kept before = keptOnDisk(w);
  ASSERT_FALSE(before.username.empty());
  w.server().faults().set(FaultSwitch::Kind::EmptyReply, "users/me", 3);
  const size_t from = w.callCount();
  const auto run = runPressingStart(w, [&] { return sentSince(w, from, "messages"); });
  EXPECT_TRUE(sentSince(w, from, "messages")) << "the sign-in never ended\n" << run.err;
  EXPECT_NE(run.err.find("is set aside"), std::string::npos) << run.err;
  const Kept kept = keptOnDisk(w);
  ASSERT_TRUE(kept.setAside.isList()) << "the stored account was not kept aside";
  ASSERT_EQ(kept.setAside.size(), 1u);
  EXPECT_EQ(kept.setAside[size_t{0}]["username"], Value(before.username));
  EXPECT_NE(kept.username, before.username);
  expectOneKeptAccount(w, from, "empty users/me replies");
  // The account kept aside can still be signed in to.
  const Kept after = keptOnDisk(w);
  EXPECT_EQ(after.setAside, kept.setAside);
  EXPECT_TRUE(signsIn(w, before.username, kPassword));
}

// A reply to "users/create" lost after the stand-in made the account (the
// connection dropped before it, or closed half-way through it): the retry
// repeats the request as it was, and the stand-in answers with the account
// it made.
TEST_F(FaultAccount, ALostCreateReplyRetriedMakesNoSecondAccount) {
  const struct {
    const char* name;
    FaultSwitch::Kind kind;
    int holdMs;
    int runMs;
  } cases[] = {{"dropped after it was made", FaultSwitch::Kind::DropAfterApply, 300, kWindowRunMs},
               {"held past the client's time-out", FaultSwitch::Kind::Hold, 21000, kWindowRunMs + 20000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w(c.holdMs);
    neverSignedUp(w);
    if (HasFatalFailure()) return;
    w.server().faults().set(c.kind, "users/create", 1);
    const size_t from = w.callCount();
    const auto run = runPressingStart(w, [&] { return sentSince(w, from, "messages"); }, c.runMs);
    EXPECT_TRUE(sentSince(w, from, "messages")) << "the sign-in never ended\n" << run.err;
    EXPECT_GE(createsSince(w, from).replayed, 1u) << "the create was not repeated as it was sent";
    expectOneKeptAccount(w, from, c.name);
  }
}

// The static-content and resource server, another port of the same host,
// sets a cookie that carries another player's session: it is never sent
// with a player call, and the device plays its own account.
TEST_F(FaultAccount, AnotherServersCookieIsNeverSentWithPlayerCalls) {
  World w;
  startedBefore(w);
  const OtherPlayer other = otherPlayer(w);
  ASSERT_FALSE(other.session.empty());
  HostileFront statics(w.server().port()), players(w.server().port());
  std::atomic<int> cookiesSet{0};
  std::mutex m;
  std::vector<std::string> carried;  // player calls that carried the other session
  statics.play(everyPath(), [&](const httplib::Request& req, httplib::Response& res, HostileFront& front) {
    front.pass(req, res);
    // Its path is the player calls' own, so that a cookie that crossed
    // over would be sent before the device's own session.
    res.headers.emplace("Set-Cookie", std::string(devserver::PlayerApi::kSessionCookie) + "=" + other.session +
                                          "; Path=/v1/");
    ++cookiesSet;
  });
  players.play(everyPath(), [&](const httplib::Request& req, httplib::Response& res, HostileFront& front) {
    if (req.get_header_value("Cookie").find(other.session) != std::string::npos) {
      std::lock_guard lock(m);
      carried.push_back(req.path);
    }
    front.pass(req, res);
  });
  statics.takeOver(w, {}, {"endpointStatic", "baseUrl", "urlToLatestNews"});
  players.takeOver(w, {}, {"endpoint"});
  const size_t from = w.callCount();
  const auto run = runPressingStart(w, [&] { return sentSince(w, from, "messages"); });
  EXPECT_GT(cookiesSet.load(), 0) << "the static server was asked for nothing";
  EXPECT_TRUE(sentSince(w, from, "messages")) << "the sign-in never ended\n" << run.err;
  {
    std::lock_guard lock(m);
    EXPECT_TRUE(carried.empty()) << carried.size() << " player calls carried the other session, the first "
                                 << carried.front();
  }
  statics.passEverything();
  expectOwnAccountKept(w, from, other, "another server's cookie");
}

// The sign-in answered from elsewhere a few times, then as the stand-in
// answers: another account's record, or a redirect of "users/login" (307,
// which would carry the enciphered sign-in along) or of "users/me" (302) to
// another server. Each is refused with its cause in the log and the retry
// dialog, nothing reaches the other server, no call goes past the sign-in
// until the stand-in's own answer, and the device keeps its account.
TEST_F(FaultAccount, ASignInAnsweredFromElsewhereIsRefusedAndTheAccountKept) {
  const struct {
    const char* name;
    const char* path;
    int times;
    int redirect;  // 0: the other player's record
    std::string logged;
  } cases[] = {
      {"another account's record", "/v1/users/me", 3, 0, "the record of another account"},
      {"users/login moved to another server (307)", "/v1/users/login", 2, 307,
       std::string(qwd::RESTClientRails::STATUS_ERROR) + "307"},
      {"users/me moved to another server (302)", "/v1/users/me", 2, 302,
       std::string(qwd::RESTClientRails::STATUS_ERROR) + "302"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    startedBefore(w);
    const OtherPlayer other = otherPlayer(w);
    ASSERT_FALSE(other.record.empty());
    HostileFront players(w.server().port()), elsewhere(w.server().port());
    std::atomic<int> reachedElsewhere{0};
    elsewhere.play(everyPath(), [&](const httplib::Request& req, httplib::Response& res, HostileFront& front) {
      ++reachedElsewhere;
      front.pass(req, res);
    });
    std::mutex m;
    std::vector<std::string> seen;  // the player calls in order, "*" after each one answered here
    int answered = 0;
    players.play(everyPath(), [&](const httplib::Request& req, httplib::Response& res, HostileFront& front) {
      {
        std::lock_guard lock(m);
        seen.push_back(req.path);
        if (req.path == c.path && answered < c.times) {
          ++answered;
          seen.push_back("*");
          if (c.redirect) {
            res.status = c.redirect;
            res.set_header("Location", elsewhere.address() + req.path.substr(1));
          } else {
            res.set_content(other.record, "text/plain");
          }
          return;
        }
      }
      front.pass(req, res);
    });
    players.takeOver(w, {}, {"endpoint"});
    const size_t from = w.callCount();
    const auto run = runPressingStart(w, [&] { return sentSince(w, from, "messages"); });
    EXPECT_TRUE(sentSince(w, from, "messages")) << "the sign-in never ended\n" << run.err;
    EXPECT_EQ(reachedElsewhere.load(), 0) << "the sign-in went to the other server";
    EXPECT_NE(run.err.find(c.logged), std::string::npos) << c.logged << "\n" << run.err;
    {
      std::lock_guard lock(m);
      EXPECT_EQ(answered, c.times) << "the sign-in went on before its own answer";
      std::vector<std::string> beforeLast(seen.begin(), std::find(seen.rbegin(), seen.rend(), "*").base());
      for (const auto& path : beforeLast) EXPECT_EQ(path.find("messages"), std::string::npos) << path;
    }
    players.passEverything();
    expectOwnAccountKept(w, from, other, c.name);
  }
}

}  // namespace
