/*
 * Drives a running DevServer over loopback HTTP and checks its static files, settings file, news
 * feed, error replies, injected faults and its answers to retried requests. Requests go out
 * through the fixture's get, post, postRaw and call; the effect is then read back from the reply,
 * the server's call log, a later users/me or the data folder. The wire key is state of the whole
 * process, set by the fixture's start and cleared in TearDown, so a test without the fixture has
 * to do both itself. Two tests run whole programs twice over one folder, and there the second run
 * depends on what the first left behind.
 */
#include "DevServer.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "DevServerFixture.h"
#include "config/Settings.h"
#include "models/io/BundledFiles.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RemoteStoreDummy.h"
#include "utils/FeedReader.h"
#include "support/Subprocess.h"

namespace devserver::testing {
namespace {

// A file that yields no value becomes "<missing>", so a comparison with a served body fails with a
// readable text and cannot match an empty reply by accident.
std::string bundled(const std::filesystem::path& dir, const std::string& relative) {
  return qwd::BundledFiles::read(qwd::BundledFiles::inside(dir, relative)).value_or("<missing>");
}

// Counts the log entries whose path begins with the prefix and whose outcome is exactly the one
// asked for. The logged paths lack the "v1/" and "3.2/" of the URL, so callers pass
// "money/acquire" or "collections/". With the default outcome a replayed or not found request is
// left out and needs a count of its own.
size_t callsTo(DevServer& server, const std::string& prefix, const std::string& outcome = "ok") {
  size_t n = 0;
  for (const auto& c : server.calls())
    if (c.path.rfind(prefix, 0) == 0 && c.outcome == outcome) ++n;
  return n;
}

using DevServerStatic = DevServerFixture;

TEST_F(DevServerStatic, ServesCollectionsEncipheredAndResourcesAsTheyAre) {
  // "volatile" is no master-data collection but is served the same way.
  for (const char* name : {"areas", "updates", "cards", "volatile"}) {
    // The URL takes the plain name plus ".csvc", while the bundled file's own name comes from
    // RESTClientDummy::fileName, so the test does not repeat that mapping.
    Answer a = get(std::string("/3.2/collections/") + name + ".csvc");
    ASSERT_EQ(a.status, 200) << name;
    EXPECT_EQ(qwd::Crypt::decryptSimple(a.raw),
              bundled(qwd::RESTClientDummy::cacheDir, qwd::RESTClientDummy::fileName(name)))
        << name;
  }
  // The client sends its request key as the query of a collection GET.
  EXPECT_EQ(get("/3.2/collections/areas.csvc?" + qwd::Crypt::encryptSimple("r=abc")).status, 200);

  Answer picture = get("/3.2/resources/images/A1_P1_top.png");
  ASSERT_EQ(picture.status, 200);
  // The raw body is compared without deciphering: a server that enciphered pictures as it does
  // collections would fail here.
  EXPECT_EQ(picture.raw, bundled(qwd::RemoteStoreDummy::cacheDir, qwd::RemoteStoreDummy::basePath + "images/A1_P1_top.png"));
}

// A stand-in in the client's process keeps its wire key to itself: it
// neither sets nor reads the client's.
TEST_F(DevServerStatic, KeepsItsWireKeyToItself) {
  // The fixture's server is still running on `dir`, so the second one gets a folder of its own.
  testsupport::TempDir otherDir;
  // Both starting states are needed: without a client key, a server that set one would show; with
  // a different client key, a server that replaced or used it would show.
  for (bool clientHasKey : {false, true}) {
    SCOPED_TRACE(clientHasKey);
    if (clientHasKey) qwd::Crypt::setKey("client-key-00016");
    else qwd::Crypt::clearKey();
    // Port 0 lets the system choose a free port, which port() then tells, so this server can run
    // beside the fixture's.
    DevServer other(DevServer::Options{0, otherDir.path(), kKey, 300, {}});
    EXPECT_EQ(qwd::Crypt::hasKey(), clientHasKey);
    if (clientHasKey) {
      // Enciphers with the key of the process and deciphers with a named one: the round trip gives
      // "x" back only while the process still holds the client's key.
      EXPECT_EQ(qwd::WireCipher("client-key-00016").decrypt(qwd::Crypt::encryptSimple("x")), "x");
    }
    httplib::Client c("127.0.0.1", other.port());
    auto reply = c.Get("/3.2/collections/areas.csvc");
    ASSERT_TRUE(reply);
    // Crypt holds no key or another key at this point, so the reply is deciphered with a cipher
    // built from the server's key.
    EXPECT_EQ(qwd::WireCipher(kKey).decrypt(reply->body),
              bundled(qwd::RESTClientDummy::cacheDir, qwd::RESTClientDummy::fileName("areas")));
  }
}

TEST_F(DevServerStatic, RefusesNamesOutsideTheBundledFolders) {
  // The targets cover an unknown name, a wrong extension, escaped slashes ("%2F") that would climb
  // out of the folder once decoded, a hidden file, a folder that is not served, an empty name and
  // a path under no known root.
  for (const char* target : {"/3.2/collections/nothing.csvc", "/3.2/collections/areas.csv",
                             "/3.2/collections/..%2Fimages%2FA1_P1_top.png.csvc", "/3.2/resources/images/..%2F..%2Fareas.csv",
                             "/3.2/resources/images/.hidden", "/3.2/resources/other/A1_P1_top.png",
                             "/3.2/resources/images/", "/somewhere/else"}) {
    Answer a = get(target);
    EXPECT_EQ(a.status, 404) << target;
    // A 404 status alone would not show that the body is free of file content, so the raw reply is
    // searched as well.
    EXPECT_EQ(a.raw.find("staticID"), std::string::npos) << target;
  }
}

TEST_F(DevServerStatic, PrintsSettingsThatTheClientAccepts) {
  auto file = dir.path() / "settings.json";
  server->writeSettings(file);
  // Loading through the client's own Settings class checks the file's format together with its
  // values.
  qwd::Settings settings = qwd::Settings::load(file);
  const std::string base = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
  EXPECT_EQ(settings.text("endpoint"), base + "v1/");
  EXPECT_EQ(settings.text("endpointStatic"), base + "3.2/collections/");
  EXPECT_EQ(settings.text("baseUrl"), base + "3.2/resources/");
  EXPECT_EQ(settings.text("wireKey"), std::string(kKey));
  EXPECT_EQ(settings.text("urlToLatestNews"), base + "news/latest.xml");
  EXPECT_EQ(settings.flag("syncRemote"), true);
  // The file contains the wire key, so the permission bit that lets other users read it must be
  // off.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

// The latest news: a feed the client's reader takes, whose entries lead to
// pages of the stand-in.
TEST_F(DevServerStatic, ServesTheLatestNewsAsAFeedWithAPagePerEntry) {
  // The query varies the URL as a cache-busting client would; the server has to find the feed by
  // its path alone.
  Answer feed = get("/news/latest.xml?rnd=123");
  ASSERT_EQ(feed.status, 200);
  const qwd::RssFeed read = qwd::FeedReader::read(feed.raw, 0);
  // With an empty feed the loop below would check nothing and the test would pass.
  ASSERT_FALSE(read.node.empty());
  const std::string base = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
  for (const auto& item : read.node) {
    SCOPED_TRACE(item.title);
    EXPECT_FALSE(item.title.empty());
    // The prefix must be confirmed before it is cut off: a link of base + "news/1" then becomes
    // "/news/1", while a link shorter than base would make substr throw.
    ASSERT_EQ(item.link.rfind(base, 0), 0u) << item.link;
    EXPECT_EQ(get(std::string("/").append(item.link.substr(base.size()))).status, 200);
  }
  EXPECT_EQ(get("/news/9").status, 404);
}

using DevServerBadInput = DevServerFixture;

TEST_F(DevServerBadInput, AnswersEachWithAClearErrorAndKeepsServing) {
  Account a = signUp();
  struct Case {
    const char* what;
    std::string path;
    std::string body;
    std::string session;
    int status;
    const char* error;  // in the deciphered reply, or the plain body
  };
  // The last body is (1 << 20) + 10 = 1048586 bytes, ten more than 1 MB. It is not enciphered
  // either, so the expected 413 also shows that the size is judged before the deciphering.
  const Case cases[] = {
      {"not enciphered", "users/me", "{\"r\":1}", a.session, 400, "request does not decipher"},
      {"not JSON", "users/me", qwd::Crypt::encryptSimple("not json"), a.session, 400, "request is not a JSON object"},
      {"a JSON list", "users/me", qwd::Crypt::encryptSimple("[1,2]"), a.session, 400, "request is not a JSON object"},
      {"unknown path", "users/nothing", qwd::Crypt::encryptSimple("{}"), a.session, 404, "unknown path: users/nothing"},
      {"no account", "users/me", qwd::Crypt::encryptSimple("{}"), "", 401, "unknown account"},
      {"unknown session", "money/acquire", qwd::Crypt::encryptSimple("{\"num\":5}"), "feedbeef", 401, "unknown or expired session"},
      {"over 1 MB", "users/me", std::string((1 << 20) + 10, 'A'), a.session, 413, "over 1 MB"},
  };
  for (const auto& c : cases) {
    // postRaw neither adds "r" nor updates the account, so the key from the sign-up stays unused
    // for the check after the loop.
    Answer answer = postRaw(c.path, c.body, c.session);
    EXPECT_EQ(answer.status, c.status) << c.what;
    // Some errors come as an enciphered record and some as plain text. `read` leaves the body
    // absent when it cannot decipher it, and then the raw text is searched.
    std::string text = answer.body.isRecord() ? answer.body["error"].textOr("") : answer.raw;
    EXPECT_NE(text.find(c.error), std::string::npos) << c.what << ": " << text;
    if (answer.body.isRecord()) {
      EXPECT_EQ(answer.body["status"], Value("NG")) << c.what;
    }
  }

  EXPECT_EQ(me(a)["money"], Value(0));
  // Destroys the server before the test opens its database file, so the check sees what a stopped
  // server leaves. TearDown resets the pointer again, which does nothing on an empty one.
  server.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "devserver.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  // SQLite answers integrity_check with the single row "ok" when it finds no damage. The text
  // belongs to the statement, so it has to be read before the finalize.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

using DevServerFaults = DevServerFixture;

TEST_F(DevServerFaults, EachFaultReplacesTheReplyAndChangesNothing) {
  Account a = signUp();
  struct Case {
    FaultSwitch::Kind kind;
    int status;         // 0: the connection fails
    const char* reply;  // the deciphered status, or empty
  };
  const Case cases[] = {
      {FaultSwitch::Kind::NG, 200, "NG"},
      {FaultSwitch::Kind::Upgrade, 200, "UPGRADE"},
      {FaultSwitch::Kind::Maintenance, 200, "MAINTENANCE"},
      {FaultSwitch::Kind::Garbage, 200, ""},
      {FaultSwitch::Kind::Empty5xx, 503, ""},
      {FaultSwitch::Kind::CloseMidReply, 0, ""},
  };
  for (const auto& c : cases) {
    server->faults().set(c.kind, "money/acquire", 1);
    // `call` replaces the account's key only when the reply brings one. After garbage, an empty
    // 503 or a cut connection the account keeps its key, which is still good because the request
    // was not applied.
    Answer answer = call(a, "money/acquire", Record{{"num", 10}});
    EXPECT_EQ(answer.status, c.status) << static_cast<int>(c.kind);
    // An absent body reads as "", so this line covers garbage, the empty 503 and the cut
    // connection alike; the two checks on `raw` below tell the first two apart.
    EXPECT_EQ(answer.body["status"].textOr(""), c.reply) << static_cast<int>(c.kind);
    if (c.kind == FaultSwitch::Kind::Empty5xx) {
      EXPECT_TRUE(answer.raw.empty());
    }
    if (c.kind == FaultSwitch::Kind::Garbage) {
      EXPECT_FALSE(answer.raw.empty());
    }
  }
  // Six requests for 10 each were sent; had the server applied them before replacing the reply,
  // this would be up to 60.
  EXPECT_EQ(me(a)["money"], Value(0));
  // Each fault was for one request only: the next one is served.
  EXPECT_EQ(call(a, "money/acquire", Record{{"num", 10}}).body["money"], Value(10));
}

TEST_F(DevServerFaults, SwitchesOnByPathOrForTheNextRequests) {
  Account a = signUp();
  // Without a count the fault stays on for its path until clear(), as the three refusals in a row
  // show, while users/me is served meanwhile.
  server->faults().set(FaultSwitch::Kind::NG, "money/acquire");
  EXPECT_EQ(call(a, "users/me").status, 200);
  EXPECT_EQ(call(a, "users/me").body["status"].textOr(""), "");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(call(a, "money/acquire", Record{{"num", 1}}).body["status"], Value("NG"));
  server->faults().clear();

  // An empty path with a count of 2 hits the next two player requests whatever their paths are.
  server->faults().set(FaultSwitch::Kind::Maintenance, "", 2);
  EXPECT_EQ(call(a, "users/me").body["status"], Value("MAINTENANCE"));
  EXPECT_EQ(call(a, "crystal/acquire", Record{{"num", 1}}).body["status"], Value("MAINTENANCE"));
  // A fault without a path is for the player API only.
  server->faults().set(FaultSwitch::Kind::NG, "", 1);
  // The collection GET must neither fail nor use up the count of 1, or the users/me after it would
  // be served instead of refused.
  EXPECT_EQ(get("/3.2/collections/areas.csvc").status, 200);
  EXPECT_EQ(call(a, "users/me").body["status"], Value("NG"));
  EXPECT_EQ(call(a, "users/me").body["status"].textOr(""), "");

  // A fault that names a static path does reach it; the path is written as in the call log,
  // without "3.2/".
  server->faults().set(FaultSwitch::Kind::Empty5xx, "collections/areas.csvc", 1);
  EXPECT_EQ(get("/3.2/collections/areas.csvc").status, 503);
  EXPECT_EQ(get("/3.2/collections/areas.csvc").status, 200);
}

TEST_F(DevServerFaults, HoldsTheReplyForTheHoldTime) {
  // `start` builds the new server before the assignment drops the old one, so without this reset
  // both would be open on the same folder for a moment.
  server.reset();
  start(1500);
  Account a = signUp();
  server->faults().set(FaultSwitch::Kind::Hold, "money/acquire", 1);
  // Built by hand with its key, because the first attempt needs the short timeout of postRaw and
  // the retry must repeat the same payload and key.
  Value payload = Record{{"num", 7}, {"r", a.reqKey}};
  // A client that gives up sooner sees no reply, though the request was
  // applied when it arrived, as on a slow network ...
  EXPECT_EQ(postRaw("money/acquire", qwd::Crypt::encryptSimple(payload.toJson()), a.session, 500).status, 0);
  // The client gave up after 500 ms of a 1500 ms hold, yet the request is already logged as "ok":
  // the hold delays the reply, not the change.
  EXPECT_EQ(callsTo(*server, "money/acquire"), 1u);
  // ... and its retry, the same request, gets the first reply: one grant.
  Answer retry = post("money/acquire", payload, a.session);
  EXPECT_EQ(retry.body["money"], Value(7));
  EXPECT_EQ(callsTo(*server, "money/acquire", "replayed"), 1u);
  // Lets a full hold time pass so the first, held reply is over before the balance is read; a late
  // second grant would show as 14.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // `post` does not touch the account, so the key of the replayed reply has to be taken over by
  // hand before the next call.
  a.reqKey = retry.body["reqKey"].asText();
  EXPECT_EQ(me(a)["money"], Value(7));
}

TEST_F(DevServerFaults, ADroppedReplyIsAppliedOnceAndItsRetryGetsIt) {
  Account a = signUp();
  // Unlike the faults above, this one lets the request take effect and then drops the connection,
  // so the client sees status 0 although the money was granted.
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "money/acquire", 1);
  Value payload = Record{{"num", 100}, {"r", a.reqKey}};
  EXPECT_EQ(post("money/acquire", payload, a.session).status, 0);

  Answer first = post("money/acquire", payload, a.session);
  Answer second = post("money/acquire", payload, a.session);
  EXPECT_EQ(first.body["money"], Value(100));
  EXPECT_EQ(second.raw.empty(), false);
  // The whole replies are compared, the new request key included. Three sends of 100 leave a
  // balance of 100, and the log shows one applied and two replayed.
  EXPECT_EQ(second.body, first.body);
  a.reqKey = first.body["reqKey"].asText();
  EXPECT_EQ(me(a)["money"], Value(100));
  EXPECT_EQ(callsTo(*server, "money/acquire", "replayed"), 2u);
}

// The stand-in program killed between a create and its retry (the reply
// lost): started again on its data, it answers the retry with the account
// the first create made.
TEST(DevServerProgram, ACreateRetriedAfterARestartGetsTheFirstAccount) {
  testsupport::TempDir data;
  // There is no fixture here to set the key; it has to equal the --wire-key argument below or the
  // create could not be deciphered.
  qwd::Crypt::setKey("test-wire-key-16");
  // Runs the program once on the shared data folder, sends the create from inside the output
  // callback and has the program killed as soon as the reply is in. Returns the id of the account,
  // or an empty text when the create failed.
  const auto createOnce = [&] {
    std::string made;
    testsupport::ProgramOptions options;
    options.timeoutMs = 60000;
    options.killOnOutput = [&](const std::string& out, const std::string&) {
      const std::string mark = "listening on http://127.0.0.1:";
      const size_t at = out.find(mark);
      if (at == std::string::npos || out.find('/', at + mark.size()) == std::string::npos) return false;
      httplib::Client client("127.0.0.1", std::stoi(out.substr(at + mark.size())));
      auto r = client.Post("/v1/users/create",
                           qwd::Crypt::encryptSimple(Value(Record{{"password", "lost-create-5821"}}).toJson()),
                           "application/json");
      if (r && r->status == 200) made = Value::fromJson(qwd::Crypt::decryptSimple(r->body))["_id"].textOr("");
      return true;  // killed at once, as a machine that goes down
    };
    const auto run = testsupport::runProgramWith(
        {DEVSERVER_BINARY, "--data", data.path().string(), "--wire-key", "test-wire-key-16"}, options);
    EXPECT_TRUE(run.killed) << run.out << run.err;
    return made;
  };
  const std::string first = createOnce();
  // Without this check two failed creates would both give "" and count as the same account.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(createOnce(), first);
  qwd::Crypt::clearKey();
}

// The client itself, headless, against the stand-in: master data and
// pictures from the stand-in with an empty cache, then from its cache.
using DevServerClient = DevServerFixture;

TEST_F(DevServerClient, TheClientReachesTheTitlePageColdThenWarm) {
  auto settings = dir.path() / "cardrpg-settings.json";
  server->writeSettings(settings);
  auto dataDir = dir.path() / "client";
  // Both runs use the same data directory, which is what makes the second one warm.
  const std::vector<std::string> run = {CARDRPG_BINARY, "--headless", "--settings", settings.string(), "--data-dir",
                                        dataDir.string()};

  ASSERT_EQ(testsupport::runProgram(run, 240000), 0);
  const size_t collections = callsTo(*server, "collections/");
  const size_t pictures = callsTo(*server, "resources/");
  // Lower bounds rather than exact counts, so that adding master data or pictures does not break
  // the test, while a client that loaded next to nothing still fails.
  EXPECT_GT(collections, 30u);
  EXPECT_GT(pictures, 100u);
  EXPECT_EQ(callsTo(*server, "collections/", "not found") + callsTo(*server, "resources/", "not found"), 0u);

  ASSERT_EQ(testsupport::runProgram(run, 240000), 0);
  EXPECT_EQ(callsTo(*server, "resources/"), pictures) << "pictures come from the cache";
  // The log keeps growing over both runs, so the first run's count is taken off: 40 calls and then
  // 45 in all would mean 5 in the second run, and 5 < 40. Some collections may be fetched again;
  // for pictures the total must not change at all.
  EXPECT_LT(callsTo(*server, "collections/") - collections, collections) << "collections come from the cache";
}

}  // namespace
}  // namespace devserver::testing
