/*
 * Drives the static RESTClient against a loopback server whose reply text is enciphered, and
 * checks the order of sending, the reading of reply statuses, the account calls and the choice of
 * data source. Posts go through one shared job queue, so a test holds the server or turns the loop
 * to catch the client between two steps. Queue, shell and data source are static state that
 * outlives a test, so the fixture resets them around each one.
 */
#include "models/io/RESTClient.h"

#include <gtest/gtest.h>

#include "models/ModelManager.h"
#include "models/io/RESTClientRails.h"
#include "support/ValuePrint.h"
#include "support/WireFixture.h"

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::RESTClient;
using qwd::RESTClientRails;

namespace {

// Records what the client asked of the shell.
class RecordingShell : public qwd::ClientShell {
 public:
  std::vector<std::string> calls;
  // Empty until a notice is shown, then the callback of the latest one.
  std::function<void()> tap;

  void loadingStart() override { calls.push_back("loadingStart"); }
  void loadingStop() override { calls.push_back("loadingStop"); }
  void showRequestForUpgrade(const Value& message, const Value& url) override {
    // An absent url is recorded as "(store page)", so the message "m" without a url gives
    // "upgrade:m:(store page)".
    calls.push_back("upgrade:" + message.textOr("-") + ":" + url.textOr("(store page)"));
  }
  void showDialogAndCallBackByTap(const Value& message, std::function<void()> onTap) override {
    calls.push_back("notice:" + message.textOr("-"));
    tap = std::move(onTap);
  }
};

class RESTClientTest : public testsupport::WireFixture {
 protected:
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();

  RESTClientTest() {
    // The upgrade test leaves the job manager with a job that never ends; without a reset the next
    // test's posts would wait behind it.
    RESTClient::resetJobManager();
    RESTClient::setShell(shell);
  }
  ~RESTClientTest() override {
    RESTClient::resetJobManager();
    RESTClient::setShell(nullptr);
    // GetAsksTheConfiguredSource ends with an unknown source, which would make later Get calls
    // fail.
    qwd::ModelManager::dataSource = "server";
  }

  // Answers each path with the enciphered JSON of `replies[path]` (an empty
  // body when the path has none).
  void replyByPath(std::map<std::string, std::string> replies) {
    // The map is captured by copy because the handler runs after this function has returned. A
    // second call puts a new handler in place, which is how AccountCalls switches to empty
    // replies.
    server.onRequest([replies](const httplib::Request& req, httplib::Response& res) {
      auto it = replies.find(req.path);
      if (it != replies.end()) res.set_content(encipher(it->second), "text/plain");
    });
  }
  std::vector<std::string> paths() {
    std::vector<std::string> out;
    for (const auto& r : server.requests()) out.push_back(r.path);
    return out;
  }
};

TEST_F(RESTClientTest, ThreePostsMadeWhileOneRunsAreSentNewestFirst) {
  server.onRequest([&](const httplib::Request& req, httplib::Response& res) {
    // Holding the first reply keeps that job running while p1 to p3 are posted; otherwise it could
    // finish early and the sending order would depend on timing.
    if (req.path == "/v1/first") server.hold();
    res.set_content(encipher(R"({"path":")" + req.path + R"("})"), "text/plain");
  });
  std::vector<Promise<Value>> posts{RESTClient::Post("first", Record{})};
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }, 5000));
  for (const char* p : {"p1", "p2", "p3"}) posts.push_back(RESTClient::Post(p, Record{}));
  loop.drain();
  EXPECT_EQ(http.inFlight(), 1u) << "the three wait for the first";
  EXPECT_EQ(server.requestCount(), 1u);
  server.release();
  ASSERT_TRUE(loop.runUntil([&] { return !posts.back().isPending() && !posts[1].isPending(); }, 5000));
  EXPECT_EQ(paths(), (std::vector<std::string>{"/v1/first", "/v1/p3", "/v1/p2", "/v1/p1"}));
  // p1 gets its own reply although the waiting posts are sent in reverse: it was posted second and
  // answered fourth.
  EXPECT_EQ(posts[1].value()["path"], Value("/v1/p1"));
  // The indicator is asked up at each request's start and down once the queue is idle.
  EXPECT_EQ(shell->calls, (std::vector<std::string>{"loadingStart", "loadingStart", "loadingStart", "loadingStart",
                                                    "loadingStop"}));
}

TEST_F(RESTClientTest, StatusNgFailsAndOtherStatusesResolve) {
  replyByPath({{"/v1/ng", R"({"status":"NG"})"}, {"/v1/code", R"({"status":"INVALID","x":1})"}});
  auto ng = RESTClient::Post("ng", Record{});
  auto code = RESTClient::Post("code", Record{});
  ASSERT_TRUE(pump(ng));
  // A rejected job must free the queue as a fulfilled one does, or this second post would never be
  // sent.
  ASSERT_TRUE(pump(code));
  ASSERT_TRUE(ng.isRejected());
  EXPECT_EQ(ng.error().message(), RESTClient::NG_ERROR);
  ASSERT_TRUE(code.isFulfilled());
  EXPECT_EQ(code.value()["status"], Value("INVALID"));
  EXPECT_FALSE(RESTClient::jobManager().isRunning());
}

TEST_F(RESTClientTest, UpgradeShowsItsNoticeAndHoldsTheQueueForGood) {
  replyByPath({{"/v1/a", R"({"status":"UPGRADE","message":"更新してください"})"},
               {"/v1/b", R"({"status":"UPGRADE","message":"m","url":"https://example.invalid/app"})"}});
  auto a = RESTClient::Post("a", Record{});
  ASSERT_TRUE(loop.runUntil([&] { return shell->calls.size() == 3; }, 5000));
  EXPECT_EQ(shell->calls,
            (std::vector<std::string>{"loadingStart", "loadingStop", "upgrade:更新してください:(store page)"}));
  auto b = RESTClient::Post("b", Record{});
  loop.drain();
  EXPECT_EQ(http.inFlight(), 0u) << "nothing is sent";
  // A minute on the loop's clock shows that no timeout or retry settles the promises or sends b.
  loop.advance(60000);
  EXPECT_TRUE(a.isPending());
  EXPECT_TRUE(b.isPending());
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_TRUE(RESTClient::jobManager().isRunning());
}

TEST_F(RESTClientTest, MaintenanceNoticeOpensAgainOnEveryTap) {
  replyByPath({{"/v1/a", R"({"status":"MAINTENANCE","message":"メンテナンス中"})"}});
  auto a = RESTClient::Post("a", Record{});
  ASSERT_TRUE(loop.runUntil([&] { return shell->calls.size() == 3; }, 5000));
  ASSERT_TRUE(shell->tap);
  shell->tap();
  shell->tap();
  loop.drain();
  // Three calls come from the reply, and each of the two taps adds a loadingStop and a new notice,
  // which makes seven.
  EXPECT_EQ(shell->calls, (std::vector<std::string>{"loadingStart", "loadingStop", "notice:メンテナンス中",
                                                    "loadingStop", "notice:メンテナンス中", "loadingStop",
                                                    "notice:メンテナンス中"}));
  EXPECT_TRUE(a.isPending());
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RESTClientTest, EmptyReplyToMeResolvesNothingAndTheQueueGoesOn) {
  replyByPath({{"/v1/next", R"({"ok":1})"}});
  // The reply map has no entry for this call, so the body is empty: that fulfils the promise with
  // an absent value and lets the next post be sent.
  auto me = RESTClient::Users::me(Value("someone"));
  auto next = RESTClient::Post("next", Record{});
  ASSERT_TRUE(pump(me));
  ASSERT_TRUE(pump(next));
  ASSERT_TRUE(me.isFulfilled());
  EXPECT_TRUE(me.value().isAbsent());
  EXPECT_EQ(next.value()["ok"], Value(1));
  // The name is not sent.
  EXPECT_EQ(Value::fromJson(decipher(server.requests()[0].body)), Value(Record{}));
}

// A server error with no body must not read as "no such user": the title
// page would register a new account over the stored one.
TEST_F(RESTClientTest, AServerErrorOnMeIsAFailureNotAnEmptyReply) {
  // No body is set here either, so the status alone tells this reply from the empty one that
  // resolves to absent.
  server.onRequest([](const httplib::Request&, httplib::Response& res) { res.status = 503; });
  auto me = RESTClient::Users::me();
  ASSERT_TRUE(pump(me));
  ASSERT_TRUE(me.isRejected());
  EXPECT_EQ(me.error().message(), "the server answered with status 503");
}

TEST_F(RESTClientTest, AccountCalls) {
  replyByPath({{"/v1/users/create", R"({"_id":"abc123","password":"p"})"},
               {"/v1/users/login", R"({"enableReqKey":true,"reqKey":"RK","user":{}})"}});
  auto created = RESTClient::Users::create(Record{{"password", "p"}});
  ASSERT_TRUE(pump(created));
  // The reply has no username; create fills it from _id, so both read "abc123".
  EXPECT_EQ(created.value()["username"], Value("abc123"));
  EXPECT_EQ(created.value()["_id"], Value("abc123"));

  auto login = RESTClient::Users::login(Record{{"user", Record{{"login", "abc123"}, {"password", "p"}}}});
  ASSERT_TRUE(pump(login));
  // Login stores the reply's reqKey in the static RESTClientRails, and the logout that follows
  // sends it as "r", so the order of these calls matters.
  EXPECT_EQ(RESTClientRails::reqKey, std::optional<std::string>("RK"));

  auto logout = RESTClient::Users::logout();
  ASSERT_TRUE(pump(logout));
  EXPECT_EQ(Value::fromJson(decipher(server.requests().back().body)), Value(Record{{"r", "RK"}}));

  // From here the replies are empty, and create rejects where me() would fulfil with an absent
  // value.
  replyByPath({});
  auto empty = RESTClient::Users::create(Record{{"password", "p"}});
  ASSERT_TRUE(pump(empty));
  ASSERT_TRUE(empty.isRejected());
  EXPECT_EQ(empty.error().message(), RESTClient::EMPTY_ACCOUNT_REPLY);
}

TEST_F(RESTClientTest, GetAsksTheConfiguredSource) {
  replyByPath({{"/3.2/collections/areas.csvc", "staticID\nA9"}});
  auto server_ = RESTClient::$("areas").Get();
  ASSERT_TRUE(pump(server_));
  // Get without a key gives the list of rows, hence the index; with a key, as below, it gives the
  // row itself.
  EXPECT_EQ(server_.value()[size_t{0}]["staticID"], Value("A9"));

  qwd::ModelManager::dataSource = "local";
  auto local = RESTClient::Get("areas", Value("A1"));
  ASSERT_TRUE(pump(local));
  ASSERT_TRUE(local.isFulfilled()) << local.error().message();
  EXPECT_EQ(local.value()["staticID"], Value("A1"));

  qwd::ModelManager::dataSource = "elsewhere";
  auto unknown = RESTClient::Get("areas");
  loop.drain();
  ASSERT_TRUE(unknown.isRejected());
  EXPECT_EQ(unknown.error().message(), RESTClient::UNKNOWN_DATA_SOURCE);
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RESTClientTest, PutAndDeletePassStraightThrough) {
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    server.hold();
    res.set_content(encipher(R"({"status":"NG"})"), "text/plain");
  });
  auto held = RESTClient::Post("held", Record{});
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }, 5000));
  auto put = RESTClient::$("mails").Put(Record{{"a", 1}}, Value("m1"));
  auto del = RESTClient::$("mails").Delete(Value("m2"));
  // All three requests reach the server while the Post is still unanswered, so Put and Delete do
  // not wait in the queue that Post uses.
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 3; }, 5000));
  server.release();
  ASSERT_TRUE(pump(put));
  ASSERT_TRUE(pump(del));
  ASSERT_TRUE(pump(held));
  // No status handling: the NG record is the result.
  EXPECT_EQ(put.value()["status"], Value("NG"));
  EXPECT_EQ(del.value()["status"], Value("NG"));
  // The same NG reply that Put and Delete hand back rejects the queued Post.
  EXPECT_TRUE(held.isRejected());
}

}  // namespace
