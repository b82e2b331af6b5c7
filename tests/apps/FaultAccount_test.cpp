// The player's account at sign-up and sign-in, with the built client in its
// window on a private X display, its start button pressed as a player does
// (xdotool), against the game-server stand-in: a full disk at sign-up, empty
// "users/me" replies, and a lost reply to "users/create". After each, what
// the device keeps and what the stand-in made are checked across a restart:
// every account made for the device is the one it keeps, and it signs in.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FaultSwitch.h"
#include "FaultWorld.h"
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

}  // namespace
