/*
 * Runs the news ticker against a local HTTP server, with timeouts on a manually advanced clock. A
 * ticker asks for its feed twice: a probe first, then a data pass whose feed is the one shown. A
 * probe that gets an answer but no feed leaves the loading caption in place, while a failed data
 * pass puts up an error caption. Tests script the replies by request number, wait for a condition
 * with settle, and then check the caption, the topics and the number of requests.
 */
#include "utils/smartTicker.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device/Devices.h"
#include "platform/device/FakeUrlOpener.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "support/LoopbackServer.h"
#include "support/NetFixture.h"
#include "support/RefusedPort.h"
#include "utils/RssDataCompiler.h"
#include "utils/XMLLoader.h"
#include "support/AssetsDir.h"

namespace {

using testsupport::LoopbackServer;

// Each item's link is the given prefix followed by its number, so item 0 ends in 0. With 0 items
// the result is still a well-formed feed, only an empty one.
std::string rss(int items, const std::string& link = "https://example.com/") {
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>News</title>";
  for (int i = 0; i < items; ++i)
    body += "<item><title>Topic " + std::to_string(i) + "</title><link>" + link + std::to_string(i) + "</link></item>";
  return body + "</channel></rss>";
}

// The ticker on a stage, fetching from a loopback server on the manual clock.
class SmartTickerTest : public testsupport::NetFixture {
 protected:
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  platform::Library library;
  // Declared before `devices`, because members are initialised in order and the scope's
  // initialiser reads this pointer.
  std::shared_ptr<platform::FakeUrlOpener> urls = std::make_shared<platform::FakeUrlOpener>();
  platform::Devices::Scope devices{withUrls(urls)};

  static platform::DeviceSet withUrls(std::shared_ptr<platform::UrlOpener> opener) {
    platform::DeviceSet set;
    set.urls = std::move(opener);
    return set;
  }
  LoopbackServer server;

  void SetUp() override { library.loadDirectory(qwd::test::assetsDir() / "library"); }
  // Some tests leave a handler waiting in hold; it is let go here, before the server member is
  // destroyed.
  void TearDown() override { server.release(); }

  std::shared_ptr<qwd::smartTicker> place(const std::string& address) {
    auto ticker = std::make_shared<qwd::smartTicker>(address, library);
    ticker->setName("ticker");
    stage->addChild(ticker);
    return ticker;
  }
  // Moves the network until `n` requests have been answered or the ticker's caption changes.
  void settle(const std::function<bool()>& done) { ASSERT_TRUE(loop.runUntil(done, 5000)); }
  // Lets every transfer end (a socket takes real time: at most 5 s), then a
  // while of the loop's clock pass: a request made after that would show as
  // one in flight or one the server counted.
  void letTransfersEnd() {
    ASSERT_TRUE(loop.runUntil([&] { return http.inFlight() == 0; }, 5000)) << "a transfer is still in flight";
    // The loop's clock moves only when told to, so a delayed follow-up request would stay hidden
    // without this step.
    loop.advance(1000);
  }
  // Answers request i (from 0) with `replies[i]`, the last reply for the later ones.
  void serve(std::vector<std::pair<int, std::string>> replies) {
    // The replies are copied into the handler, which outlives this call.
    server.onRequest([this, replies](const httplib::Request&, httplib::Response& res) {
      // The count already includes the request being answered, so the first one gets index 0. It
      // runs on over the server's whole life and is not reset by a new call to serve: a list of
      // several replies fits a fresh server only, while a single reply fits at any time. The list
      // must not be empty, as size() - 1 would wrap around.
      const size_t i = std::min(server.requestCount() - 1, replies.size() - 1);
      res.status = replies[i].first;
      res.set_content(replies[i].second, "application/xml");
    });
  }
};

TEST_F(SmartTickerTest, ProbeThenDataPassEachWithItsOwnCacheBuster) {
  serve({{200, rss(3)}});
  auto ticker = place(server.url("feed.xml"));
  EXPECT_EQ(ticker->caption(), " loading... ");
  // The inner ticker exists once the data pass has been read, so waiting for it covers both
  // requests.
  settle([&] { return ticker->ticker() != nullptr; });
  EXPECT_EQ(ticker->caption(), "");
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].target.starts_with("/feed.xml?rnd=")) << seen[0].target;
  EXPECT_TRUE(seen[1].target.starts_with("/feed.xml?rnd=")) << seen[1].target;
  // A different number on each request keeps a cache from answering the data pass with the probe's
  // reply.
  EXPECT_NE(seen[0].target, seen[1].target);
  EXPECT_EQ(ticker->ticker()->topics().size(), 3u);
  // A topic's nodeTitle is the title of the channel, not that of the item, which would be Topic 0.
  EXPECT_EQ(ticker->ticker()->topics()[0].nodeTitle, "News");
}

TEST_F(SmartTickerTest, AFeedThatComesWithAnErrorStatusIsShownAllTheSame) {
  // The two feeds differ in length, so the count of topics tells which pass filled the ticker.
  serve({{404, rss(2)}, {500, rss(3)}});
  auto ticker = place(server.url("feed.xml"));
  settle([&] { return ticker->ticker() != nullptr; });
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(ticker->caption(), "");
  EXPECT_EQ(ticker->ticker()->topics().size(), 3u) << "the data pass's feed";
}

TEST_F(SmartTickerTest, AnAddressWithAQueryGetsTheBusterAfterAnAmpersand) {
  serve({{200, rss(1)}});
  auto ticker = place(server.url("feed?lang=ja"));
  settle([&] { return server.requestCount() >= 2 && ticker->ticker() != nullptr; });
  // The address already has a question mark, so the extra parameter must be joined to the existing
  // query.
  for (const auto& seen : server.requests()) EXPECT_TRUE(seen.target.starts_with("/feed?lang=ja&rnd=")) << seen.target;
}

// One scripted failure: the replies in order, the caption that must remain, and how many requests
// may be made in all.
struct FailureCase {
  const char* name;
  std::vector<std::pair<int, std::string>> replies;
  const char* caption;
  size_t requests;
};

class SmartTickerFailures : public SmartTickerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SmartTickerFailures, ShowTheirCaptionAndTakeNoTap) {
  const FailureCase& c = GetParam();
  serve(c.replies);
  auto ticker = place(server.url("feed.xml"));
  // The caption can change only after the last scripted reply, but both conditions are awaited so
  // that the counts below are final.
  settle([&] { return server.requestCount() >= c.requests && ticker->caption() != " loading... "; });
  letTransfersEnd();
  EXPECT_EQ(ticker->caption(), c.caption);
  EXPECT_EQ(http.inFlight(), 0u) << "nothing more is asked";
  EXPECT_EQ(server.requestCount(), c.requests);
  EXPECT_EQ(ticker->ticker(), nullptr);
}

// The probe succeeds in every row, so the failure belongs to the data pass. An error status
// without a feed and a reply that is too long share one caption; a 200 that cannot be read as a
// feed has another. The oversized row starts with a valid feed and adds 2 MiB of blanks, so only
// its length is at fault. GoogleTest builds the test names from `name`, which must therefore be
// unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    DataPass, SmartTickerFailures,
    ::testing::Values(FailureCase{"serverError", {{200, rss(2)}, {500, "<html>Internal Server Error</html>"}},
                                  "データ登録エラー", 2},
                      FailureCase{"emptyErrorReply", {{200, rss(2)}, {503, ""}}, "データ登録エラー", 2},
                      FailureCase{"unreadable", {{200, rss(2)}, {200, "<html>maintenance</html>"}}, "データ取得エラー", 2},
                      // A feed past its bound is not taken in.
                      FailureCase{"oversized", {{200, rss(2)}, {200, rss(2) + std::string(2 << 20, ' ')}}, "データ登録エラー", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmartTickerTest, AProbeThatFailsOnlineOrReadsNoFeedKeepsLoading) {
  for (auto reply :
       std::vector<std::pair<int, std::string>>{{500, "<html>error</html>"}, {404, ""}, {200, "not xml"}}) {
    SCOPED_TRACE(reply.first);
    // The server is shared by the three rounds, so each one measures from the count it finds.
    const size_t before = server.requestCount();
    serve({reply});
    auto ticker = place(server.url("feed.xml"));
    settle([&] { return server.requestCount() > before; });
    letTransfersEnd();
    EXPECT_EQ(http.inFlight(), 0u) << "no data pass follows";
    EXPECT_EQ(server.requestCount(), before + 1);
    EXPECT_EQ(ticker->caption(), " loading... ");
    // Takes this round's ticker off the stage before the next one is placed.
    stage->removeChild(*ticker);
  }
}

TEST_F(SmartTickerTest, AnUnreachableServerShowsTheNetworkError) {
  // A refused connection gives no HTTP answer at all. Unlike a probe answered with an error
  // status, this one does change the caption.
  testsupport::RefusedPort refused;
  auto ticker = place(refused.url("feed.xml"));
  settle([&] { return ticker->caption() != " loading... "; });
  EXPECT_EQ(ticker->caption(), "ネットワーク接続エラー");
}

TEST_F(SmartTickerTest, NoAnswerFor120SecondsInTheProbeLeavesTheTickerLoading) {
  // The handler accepts the request and then waits, so only the clock can end the transfer.
  server.onRequest([this](const httplib::Request&, httplib::Response&) { server.hold(); });
  auto probing = place(server.url("feed.xml"));
  settle([&] { return server.requestCount() == 1; });
  // Stops 1 ms short of the limit, then steps onto it. The extra second afterwards would bring out
  // a late retry or data pass.
  loop.advance(qwd::XMLLoader::timeOut - 1);
  EXPECT_EQ(probing->caption(), " loading... ");
  loop.advance(1);
  loop.advance(1000);
  EXPECT_EQ(http.inFlight(), 0u) << "the probe was given up and nothing follows it";
  EXPECT_EQ(probing->caption(), " loading... ");
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(SmartTickerTest, NoAnswerFor120SecondsInTheDataPassShowsTheTimeOut) {
  server.onRequest([this](const httplib::Request&, httplib::Response& res) {
    // Request 1 is the probe and gets its feed; the data pass is left waiting.
    if (server.requestCount() == 1) return res.set_content(rss(1), "application/xml");
    server.hold();
  });
  auto waiting = place(server.url("feed.xml"));
  settle([&] { return server.requestCount() == 2; });
  loop.advance(qwd::XMLLoader::timeOut - 1);
  EXPECT_EQ(waiting->caption(), " loading... ");
  loop.advance(1);
  EXPECT_EQ(waiting->caption(), "データタイムアウトエラー");
}

TEST_F(SmartTickerTest, AnEntityBombOrAnExternalEntityIsRefusedAndNothingElseIsFetched) {
  // The entity points back at this same server, so an attempt to load it would appear among the
  // recorded requests.
  const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"" + server.url("secret") +
                               "\">]><rss><channel><title>&x;</title><item><title>&x;</title></item></channel></rss>";
  // Expanded, the text is only 10 × 8 × 8 = 640 characters, so the refusal comes from the entities
  // and not from the length.
  const std::string bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><rss><channel><title>&c;</title></channel></rss>";
  // As the probe: no feed, so the ticker keeps loading; as the data pass: the read error.
  for (const auto& doc : {external, bomb}) {
    const size_t before = server.requestCount();
    server.onRequest([this, before, doc](const httplib::Request&, httplib::Response& res) {
      // The probe gets a good feed, so that the document under test reaches the data pass.
      res.set_content(server.requestCount() == before + 1 ? rss(1) : doc, "application/xml");
    });
    auto ticker = place(server.url("feed.xml"));
    settle([&] { return ticker->caption() == "データ取得エラー"; });
    stage->removeChild(*ticker);
  }
  // The path leaves out the query, so the changing number on each request does not matter here.
  for (const auto& seen : server.requests()) EXPECT_EQ(seen.path, "/feed.xml");
}

TEST_F(SmartTickerTest, ATapOpensOnlyWebLinks) {
  serve({{200, rss(1, "https://example.com/news/")}});
  auto ticker = place(server.url("feed.xml"));
  settle([&] { return ticker->ticker() != nullptr; });
  // The tap lands on the ticker's window, so it opens the current topic even while the text is
  // still outside it.
  driver.tapAt(100, 40);  // the line still waits right of the window
  EXPECT_EQ(urls->opened(), std::vector<std::string>{"https://example.com/news/0"});

  stage->removeChild(*ticker);
  // The item number is appended, which makes the link end in 0. The opener records it as refused,
  // and the list of opened links stays at one.
  serve({{200, rss(1, "javascript:alert(")}});
  auto bad = place(server.url("feed.xml"));
  settle([&] { return bad->ticker() != nullptr; });
  driver.tapAt(100, 40);
  EXPECT_EQ(urls->opened().size(), 1u);
  EXPECT_EQ(urls->refused(), std::vector<std::string>{"javascript:alert(0"});
}

TEST_F(SmartTickerTest, AFeedWithoutItemsShowsNothing) {
  serve({{200, rss(0)}});
  auto ticker = place(server.url("feed.xml"));
  // An empty feed passes both requests and clears the caption like a good one, but no inner ticker
  // is built.
  settle([&] { return server.requestCount() == 2 && ticker->caption().empty(); });
  EXPECT_EQ(ticker->ticker(), nullptr);
  EXPECT_EQ(ticker->numChildren(), 0u);
}

TEST_F(SmartTickerTest, DestroyedWhileFetchingItSendsNothingLater) {
  server.onRequest([this](const httplib::Request&, httplib::Response&) { server.hold(); });
  int events = 0;
  {
    // The inner block destroys the compiler while its request is still held by the server.
    qwd::RssDataCompiler compiler(server.url("feed.xml"));
    auto a = compiler.addEventListener("load_error", [&](platform::Event&) { ++events; });
    settle([&] { return server.requestCount() == 1; });
  }
  // The late answer is let through and twice the time limit passes, so neither a reply nor a
  // timeout may reach the destroyed object.
  server.release();
  loop.advance(qwd::XMLLoader::timeOut * 2);
  EXPECT_EQ(http.inFlight(), 0u) << "the destroyed compiler's fetch went with it";
  EXPECT_EQ(events, 0);
}

}  // namespace
