/*
 * Runs the HTTP client against loopback servers and checks both what the server received and how
 * the promise settled. A test sends a request, pumps the loop until the promise settles, then
 * reads the reply or the error. Handlers run on the server's threads, so the counters and flags
 * they share with a running test are atomic. Request and idle time-outs follow the loop's clock,
 * which tests advance by hand, while the minimum rate is measured in real time. A whole reply
 * fulfils whatever its status; broken, late, oversized or cancelled transfers reject.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "support/LoopbackServer.h"
#include "support/NetFixture.h"
#include "support/RawHttpCapture.h"
#include "support/RefusedPort.h"
#include "support/TempDir.h"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using Method = platform::HttpRequest::Method;
using testsupport::LoopbackServer;

namespace {

// The server is new for each test, so its list of requests starts empty. The base fixture supplies
// `http`, `loop` and `pump`.
class HttpClientTest : public testsupport::NetFixture {
 protected:
  LoopbackServer server;

  // Sends a request that must succeed and pumps until it settles. It returns a value, so it can't
  // use the ASSERT macros; on failure it records the error and hands back an empty response so
  // that the test can go on.
  HttpResponse fetch(HttpRequest req) {
    auto p = http.send(std::move(req));
    EXPECT_TRUE(pump(p));
    if (!p.isFulfilled()) {
      ADD_FAILURE() << (p.isRejected() ? p.error().message() : "still pending");
      return {};
    }
    return p.value();
  }

  // The counterpart of `fetch` for requests that must fail. If the request succeeds, it records
  // that and returns an error of its own, so callers have something to read.
  platform::Error failure(HttpRequest req) {
    auto p = http.send(std::move(req));
    EXPECT_TRUE(pump(p));
    if (!p.isRejected()) {
      ADD_FAILURE() << "expected a rejection";
      return platform::Error("not rejected");
    }
    return p.error();
  }
};

TEST_F(HttpClientTest, SendsEachMethodWithItsBodyAndHeaders) {
  server.onRequest([](const httplib::Request& req, httplib::Response& res) {
    // A status other than 200 shows that the client passes on the server's code. The echoed method
    // and body let one reply prove both directions.
    res.status = 201;
    res.set_content("echo:" + req.method + ":" + req.body, "text/plain");
  });
  struct Case {
    Method method;
    const char* name;
    std::optional<std::string> body;
  };
  const Case cases[] = {
      {Method::Get, "GET", std::nullopt},
      {Method::Post, "POST", std::string("{\"a\":1}")},
      {Method::Put, "PUT", std::string("put body")},
      {Method::Delete, "DELETE", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest req;
    req.method = c.method;
    req.url = server.url(std::string("things/") + c.name + "?x=1");
    req.headers = {{"X-QWD-VERSION", "3.2"}, {"Content-Type", "application/json"}};
    req.body = c.body;
    HttpResponse r = fetch(req);
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.contentType, "text/plain");
    EXPECT_EQ(r.body, std::string("echo:") + c.name + ":" + c.body.value_or(""));
    // The reply has arrived, so the latest recorded request is the one just sent.
    const auto seen = server.requests().back();
    EXPECT_EQ(seen.method, c.name);
    EXPECT_EQ(seen.target, std::string("/things/") + c.name + "?x=1");
    EXPECT_EQ(seen.header("X-QWD-VERSION"), "3.2");
    EXPECT_EQ(seen.body, c.body.value_or(""));
  }
}

TEST_F(HttpClientTest, PostWithoutBodySendsNothingAndNoFormType) {
  fetch({.method = Method::Post, .url = server.url("messages")});
  const auto seen = server.requests().back();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, "");
  // A POST with no body must still state a length of 0. An `Expect` header would make the client
  // wait for the server's go-ahead before sending.
  EXPECT_EQ(seen.header("Content-Length"), "0");
  EXPECT_FALSE(seen.hasHeader("Content-Type"));
  EXPECT_FALSE(seen.hasHeader("Expect"));
}

TEST_F(HttpClientTest, BinaryBodiesPassUnchangedBothWays) {
  std::string bytes;
  // Takes in every byte value, including NUL and line ends, and doubles them to 512 bytes. The
  // reply is the request body plus the same bytes, so 1024 come back.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  bytes += bytes;
  server.onRequest([&](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.body + bytes, "application/octet-stream");
  });
  HttpResponse r = fetch({.method = Method::Put, .url = server.url("bin"), .body = bytes});
  EXPECT_EQ(r.body, bytes + bytes);
  EXPECT_EQ(r.bytes().size(), bytes.size() * 2);
}

TEST_F(HttpClientTest, AnyWholeReplyFulfilsWhateverItsStatus) {
  for (int status : {204, 302, 404, 500, 503}) {
    SCOPED_TRACE(status);
    server.onRequest([status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      // These two carry no body. The 302 names no location, so there is nothing to follow and it
      // stands as the reply.
      if (status != 204 && status != 302) res.set_content("page", "text/html");
    });
    HttpResponse r = fetch({.url = server.url("x")});
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.ok(), status == 204);
  }
}

TEST_F(HttpClientTest, EmptyHeaderValueIsSentEmptyAndNoCacheAsksCachesToKeepNothing) {
  // The raw request text is needed here, to see the exact line that was sent for an empty value.
  testsupport::RawHttpCapture raw;
  fetch({.url = raw.url("h"), .headers = {{"X-Empty", ""}}});
  ASSERT_EQ(raw.heads().size(), 1u);
  EXPECT_EQ(testsupport::RawHttpCapture::headerLines(raw.heads()[0], "X-Empty"),
            std::vector<std::string>{"X-Empty:"});

  fetch({.url = server.url("h"), .noCache = true});
  const auto seen = server.requests().back();
  EXPECT_EQ(seen.header("Cache-Control"), "no-cache, no-store");
  EXPECT_EQ(seen.header("Pragma"), "no-cache");
  // The no-cache headers belong to the one request that asked for them and must not carry over to
  // the next.
  fetch({.url = server.url("h")});
  EXPECT_FALSE(server.requests().back().hasHeader("Cache-Control"));
}

TEST_F(HttpClientTest, KeepsCookiesAndLeavesThemOutOfARequestWithoutCookies) {
  server.onRequest([](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/set") res.set_header("Set-Cookie", "session=abc; Path=/");
    if (req.path == "/login") res.set_header("Set-Cookie", "session=fresh; Path=/");
  });
  fetch({.url = server.url("set")});
  fetch({.url = server.url("next")});
  EXPECT_EQ(server.requests().back().header("Cookie"), "session=abc");

  // Leaving cookies out affects only what is sent: the stored `session=abc` stays at home, but the
  // cookie in the reply is still taken in.
  fetch({.method = Method::Post, .url = server.url("login"), .withoutCookies = true});
  EXPECT_FALSE(server.requests().back().hasHeader("Cookie"));

  // The cookie that the login reply set is the one kept from then on.
  fetch({.url = server.url("after")});
  EXPECT_EQ(server.requests().back().header("Cookie"), "session=fresh");
}

TEST_F(HttpClientTest, ARequestWithoutCookiesCarriesOneEmptyCookieHeader) {
  // Every request gets this same reply; the zero length and the closed connection end each
  // exchange at once.
  const std::string setCookie =
      "HTTP/1.1 200 OK\r\nSet-Cookie: session=abc; Path=/\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  testsupport::RawHttpCapture raw(setCookie);
  fetch({.url = raw.url("set")});
  fetch({.method = Method::Post, .url = raw.url("login"), .withoutCookies = true});
  fetch({.url = raw.url("after")});
  const auto heads = raw.heads();
  ASSERT_EQ(heads.size(), 3u);
  using testsupport::RawHttpCapture;
  // The header line is there but empty, and the request after it carries the stored cookie again.
  EXPECT_EQ(RawHttpCapture::headerLines(heads[1], "Cookie"), std::vector<std::string>{"Cookie:"});
  EXPECT_EQ(RawHttpCapture::headerLines(heads[2], "Cookie"), std::vector<std::string>{"Cookie: session=abc"});
}

TEST_F(HttpClientTest, DeliversTheOutcomeOnALaterTurn) {
  auto p = http.send({.url = server.url("x")});
  // Even a drain straight after sending must not settle the promise, so a caller has time to
  // attach its handlers.
  loop.drain();
  EXPECT_TRUE(p.isPending());
  EXPECT_EQ(http.inFlight(), 1u);
  ASSERT_TRUE(pump(p));
  EXPECT_TRUE(p.isFulfilled());
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpClientTest, TransportFailuresReject) {
  testsupport::RefusedPort down;
  platform::Error refused = failure({.url = down.url("x")});
  // A refused connection must be distinguishable from a time-out, since both arrive as rejections.
  EXPECT_FALSE(HttpClient::isTimeout(refused));
  EXPECT_NE(refused.message().find("HTTP transport failed"), std::string::npos);

  // Only http and https are spoken.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url"}) {
    SCOPED_TRACE(url);
    EXPECT_NE(failure({.url = url}).message().find("HTTP transport failed"), std::string::npos);
  }
  // A line break in a header name would begin a new header line in the request, so the whole
  // request is rejected.
  EXPECT_NE(failure({.url = server.url("x"), .headers = {{"Bad\r\nHeader", "v"}}}).message().find("malformed"),
            std::string::npos);
}

TEST_F(HttpClientTest, AReplyCutShortRejects) {
  server.onRequest([](const httplib::Request&, httplib::Response& res) {
    // Declares 100000 bytes but sends 1000 and then gives up. The client must reject instead of
    // handing over the part it has.
    res.set_content_provider(100000, "application/octet-stream",
                             [](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset > 0) return false;  // drops the connection
                               std::string part(1000, 'x');
                               sink.write(part.data(), part.size());
                               return true;
                             });
  });
  platform::Error e = failure({.url = server.url("cut")});
  EXPECT_FALSE(HttpClient::isTimeout(e));
}

TEST_F(HttpClientTest, TenMegabytesOfGarbageArriveWhole) {
  const std::string junk = testsupport::garbageBytes(10 * 1024 * 1024);
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    res.set_content(junk, "application/octet-stream");
  });
  auto p = http.send({.url = server.url("junk")});
  ASSERT_TRUE(pump(p, 20000));
  ASSERT_TRUE(p.isFulfilled());
  EXPECT_EQ(p.value().body, junk);
}

TEST_F(HttpClientTest, TimeOutOnTheLoopClockDropsTheLateReply) {
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    server.hold();
    res.set_content("late", "text/plain");
  });
  auto p = http.send({.url = server.url("slow"), .timeoutMs = 20000});
  // Waits in real time for the request to reach the server. Only then is the clock moved, so the
  // time-out hits a transfer that is truly under way.
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }, 5000));
  // One millisecond short of the limit the request is still pending; the next one rejects it.
  loop.advance(19999);
  EXPECT_TRUE(p.isPending());
  loop.advance(1);
  ASSERT_TRUE(p.isRejected());
  EXPECT_TRUE(HttpClient::isTimeout(p.error()));
  EXPECT_EQ(http.inFlight(), 0u);

  // The late reply leaves the server; nothing of the client waits for it.
  server.release();
  ASSERT_TRUE(loop.runUntil([&] { return server.answeredCount() == 1; }, 5000));
  loop.drain();
  // A settled promise keeps its first outcome, so the late reply changes nothing.
  EXPECT_TRUE(HttpClient::isTimeout(p.error()));
  EXPECT_EQ(http.inFlight(), 0u);
}

// The idle time-out counts from the latest byte: a reply that keeps moving
// completes however long it takes in all; one that stops fails.
TEST_F(HttpClientTest, IdleTimeOutCountsFromTheLatestByte) {
  std::atomic<int> allowed{1};  // chunks the server may send to each request
  std::atomic<int> written{0};  // chunks the server has written, to all requests
  std::atomic<bool> quit{false};
  constexpr int kChunks = 5;
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    // `sent` lives in the lambda and counts the chunks of one reply, while `allowed` and `written`
    // are shared with the test and cover all requests.
    res.set_chunked_content_provider("text/plain", [&, sent = 0](size_t, httplib::DataSink& sink) mutable {
      // Waits for leave to send the next chunk, at most 2000 × 5 ms = 10 s, so that the server
      // thread can't hang for ever if the test stops early.
      for (int i = 0; i < 2000 && sent >= allowed && !quit; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (quit || sent >= allowed) return false;
      sink.write("x", 1);
      ++written;
      if (++sent == kChunks) sink.done();
      return true;
    });
  });
  // The bytes cross a socket, which takes real time: waits (at most 5 s)
  // until the server's thread has written `n` chunks in all, then lets the
  // client read its socket once more, so that the byte counts from now on
  // the loop's clock.
  const auto receive = [&](int n) {
    bool wasWritten = false;
    return loop.runUntil(
        [&] {
          // Returns what the previous turn saw. If the chunk is found written on one turn, the
          // wait ends on the next, with a read of the socket in between.
          const bool read = wasWritten;
          wasWritten = written >= n;
          return read;
        },
        5000);
  };
  // Each step: 15 s of the loop's clock pass, then the next byte arrives.
  auto moving = http.send({.url = server.url("moving"), .idleTimeoutMs = 20000});
  ASSERT_TRUE(receive(1));
  // Four steps of 15 s make 60 s, three times the idle limit, yet no single gap reaches 20 s.
  for (int k = 2; k <= kChunks; ++k) {
    loop.advance(15000);
    ASSERT_TRUE(moving.isPending()) << "step " << k;
    allowed = k;
    ASSERT_TRUE(receive(k)) << "step " << k;
  }
  ASSERT_TRUE(pump(moving));
  ASSERT_TRUE(moving.isFulfilled()) << moving.error().message();
  EXPECT_EQ(moving.value().body, std::string(kChunks, 'x'));

  // Must go back to 1 before the second request, so that its reply stops after one byte.
  allowed = 1;
  auto stalled = http.send({.url = server.url("stalled"), .idleTimeoutMs = 20000});
  // `written` runs on across both requests: the first reply made 5 chunks, so the first byte of
  // this one is the sixth.
  ASSERT_TRUE(receive(kChunks + 1));
  loop.advance(19999);
  EXPECT_TRUE(stalled.isPending());
  loop.advance(1);
  ASSERT_TRUE(stalled.isRejected());
  EXPECT_TRUE(HttpClient::isTimeout(stalled.error()));
  EXPECT_EQ(http.inFlight(), 0u);
  // Lets go of the handler that is still waiting to send its second chunk.
  quit = true;
}

// Below the minimum rate for a stretch (real time) a reply that has started
// fails as a time-out; a reply that keeps the rate completes however long it
// takes. The server paces its chunks on its own clock.
TEST_F(HttpClientTest, AReplyBelowTheMinimumRateFailsAndASteadyOneCompletes) {
  // Limits are given when a client is built, so this test needs one of its own.
  HttpClient guarded(loop, {.minBytesPerSecond = 1000, .slowStretchMs = 2000});
  struct Case {
    const char* name;
    size_t chunkBytes;  // one chunk every 250 ms
    bool completes;
  };
  // One byte every 250 ms is 4 bytes a second, far below 1000; 600 bytes make 2400 a second, well
  // above it.
  const Case cases[] = {{"a byte every 250 ms", 1, false}, {"600 bytes every 250 ms", 600, true}};
  constexpr int kChunks = 16;  // 4 s in all, twice the stretch
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> quit{false};
    server.onRequest([&](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [&, sent = 0](size_t, httplib::DataSink& sink) mutable {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(250));
                                         if (quit) return false;
                                         const std::string part(c.chunkBytes, 'p');
                                         // A failed write means that the client has dropped the
                                         // connection, so the handler stops pacing.
                                         if (!sink.write(part.data(), part.size())) return false;
                                         if (++sent == kChunks) sink.done();
                                         return true;
                                       });
    });
    auto p = guarded.send({.url = server.url("drip"), .idleTimeoutMs = 20000});
    ASSERT_TRUE(pump(p, 15000));
    // Ends the handler of a reply that the client gave up on; it would otherwise go on through its
    // remaining chunks.
    quit = true;
    if (c.completes) {
      ASSERT_TRUE(p.isFulfilled()) << p.error().message();
      EXPECT_EQ(p.value().body.size(), c.chunkBytes * kChunks);
    } else {
      ASSERT_TRUE(p.isRejected());
      EXPECT_TRUE(HttpClient::isTimeout(p.error()));
      // The message tells this failure apart from an idle time-out, which `isTimeout` also
      // accepts.
      EXPECT_EQ(p.error().message(), HttpClient::kTooSlow);
    }
    EXPECT_EQ(guarded.inFlight(), 0u);
  }
}

// A reply past its bound fails, whether its length is declared or it just
// keeps coming; the error names the address without its query.
TEST_F(HttpClientTest, AReplyLargerThanItsBoundFailsNamingTheAddress) {
  std::atomic<bool> quit{false};
  server.onRequest([&](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/declared") {
      res.set_content(std::string(5000, 'd'), "application/octet-stream");
    } else if (req.path == "/endless") {
      // No length is declared here, so the client has to count as it reads: the first chunk just
      // reaches the bound of 4096 and the second goes past it.
      res.set_chunked_content_provider("text/csv", [&](size_t, httplib::DataSink& sink) {
        const std::string part(4096, 'e');
        return !quit && sink.write(part.data(), part.size());
      });
    } else {
      res.set_content(std::string(4096, 'k'), "application/octet-stream");
    }
  });
  for (const char* path : {"declared?key=secret", "endless?key=secret"}) {
    SCOPED_TRACE(path);
    platform::Error e = failure({.url = server.url(path), .maxBodyBytes = 4096});
    EXPECT_TRUE(HttpClient::isTooLarge(e));
    EXPECT_FALSE(HttpClient::isTimeout(e));
    // Cuts the path at the question mark, as the error may name only the address before it.
    const std::string address = server.url(std::string(path).substr(0, std::string(path).find('?')));
    EXPECT_NE(e.message().find(address), std::string::npos) << e.message();
    EXPECT_NE(e.message().find("4096"), std::string::npos) << e.message();
    // A query can carry a key, so its text must not turn up in an error message.
    EXPECT_EQ(e.message().find("secret"), std::string::npos) << e.message();
  }
  // Stops the endless reply, whose handler would otherwise go on for as long as its writes
  // succeed.
  quit = true;
  // At the bound, the reply is whole.
  EXPECT_EQ(fetch({.url = server.url("at-bound"), .maxBodyBytes = 4096}).body.size(), 4096u);
  // The client's own bound holds for a request that names none.
  HttpClient bounded(loop, {.maxBodyBytes = 4095});
  auto p = bounded.send({.url = server.url("at-bound")});
  ASSERT_TRUE(pump(p));
  ASSERT_TRUE(p.isRejected());
  EXPECT_TRUE(HttpClient::isTooLarge(p.error()));
}

// Cookies are kept per origin: what one port sets never goes to another
// port of the same host, and each keeps its own.
TEST_F(HttpClientTest, CookiesStayWithTheOriginThatSetThem) {
  LoopbackServer resources;
  resources.onRequest([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "session=other-player; Path=/");
  });
  server.onRequest([](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/login") res.set_header("Set-Cookie", "session=mine; Path=/");
  });
  fetch({.method = Method::Post, .url = server.url("login"), .withoutCookies = true});
  // Sets a cookie of the same name on the same host between the login and the next call. A store
  // kept by host alone would now send `other-player` to the login server.
  fetch({.url = resources.url("images/a.png")});
  fetch({.method = Method::Post, .url = server.url("users/me")});
  EXPECT_EQ(server.requests().back().header("Cookie"), "session=mine");
  fetch({.url = resources.url("images/b.png")});
  EXPECT_EQ(resources.requests().back().header("Cookie"), "session=other-player");

  // Another port with no cookie of its own gets none.
  LoopbackServer third;
  fetch({.url = third.url("x")});
  EXPECT_FALSE(third.requests().back().hasHeader("Cookie"));
}

// A request that follows no redirect gets the redirect as its reply; the
// place it points to hears nothing.
TEST_F(HttpClientTest, ARequestWithoutRedirectsGetsTheRedirectItself) {
  LoopbackServer elsewhere;
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    // A 307 repeats the method and the body at the new place, so following it would pass the
    // posted body on to another server.
    res.status = 307;
    res.set_header("Location", elsewhere.url("steal"));
  });
  HttpResponse r = fetch({.method = Method::Post, .url = server.url("users/login"), .body = std::string("secret"),
                          .followRedirects = false});
  EXPECT_EQ(r.status, 307);
  EXPECT_EQ(elsewhere.requestCount(), 0u);
  // Following redirects is the default, and this request shows that the redirect does lead to the
  // other server.
  fetch({.url = server.url("followed")});
  EXPECT_EQ(elsewhere.requestCount(), 1u);
}

TEST_F(HttpClientTest, CancelRejectsAndDestroyingTheClientDropsTransfers) {
  // Keeps both requests of this test waiting in the server, so that neither reply arrives before
  // the cancel or the destruction.
  server.onRequest([&](const httplib::Request&, httplib::Response&) { server.hold(); });
  auto call = http.start({.url = server.url("slow")});
  loop.runUntil([&] { return server.requestCount() == 1; }, 5000);
  http.cancel(call.id);
  // Cancelling an id that is already cancelled must do nothing.
  http.cancel(call.id);
  loop.drain();
  ASSERT_TRUE(call.response.isRejected());
  EXPECT_EQ(call.response.error().message(), HttpClient::kCancelled);

  platform::Promise<HttpResponse> orphan;
  {
    HttpClient other(loop);
    orphan = other.send({.url = server.url("slow")});
    // Gives the transfer time to reach the server before the client goes out of scope; the later
    // wait for two answers depends on that.
    other.poll(50);
  }
  server.release();
  ASSERT_TRUE(loop.runUntil([&] { return server.answeredCount() == 2; }, 5000));
  loop.drain();
  // Destroying the client settles nothing: the promise stays pending, so no handler runs on behalf
  // of a client that is gone.
  EXPECT_TRUE(orphan.isPending());
}

// A server whose certificate no authority signed is refused: the peer is
// always verified.
TEST_F(HttpClientTest, RefusesATlsPeerItCannotVerify) {
  namespace fs = std::filesystem;
  testsupport::TempDir tempDir;
  const fs::path& dir = tempDir.path();
  const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  // Makes a self-signed certificate for the very address that is called, valid for a day, so that
  // the missing authority is the reason to refuse it. Needs the `openssl` command.
  const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                          " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  tls.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  // Binding comes before the thread starts, so the port is known when the address is built.
  const int port = tls.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { tls.listen_after_bind(); });
  platform::Error e = failure({.url = "https://127.0.0.1:" + std::to_string(port) + "/"});
  EXPECT_NE(e.message().find("HTTP transport failed"), std::string::npos);
  // Stopping the server makes the thread's listening call return. The join must follow, because
  // destroying a thread that is still joinable ends the program.
  tls.stop();
  serving.join();
}

}  // namespace

namespace {
TEST(HttpClientWithoutScope, SendingWithNoCurrentClientIsATransportFailure) {
  platform::ManualClock clock;
  platform::EventLoop loop(clock);
  // Makes the loop current but no client, which is the state under test.
  platform::EventLoop::Scope scope(loop);
  auto p = HttpClient::sendWithCurrent({.url = "http://127.0.0.1:1/"});
  // The rejection is there at once, without a turn of the loop, unlike the outcome of a request
  // that was really sent.
  ASSERT_TRUE(p.isRejected());
  EXPECT_FALSE(HttpClient::isTimeout(p.error()));
}
}  // namespace
