/*
 * Drives the game-server client against a loopback server and checks both what goes out and what
 * the caller gets back. A test sets the reply with replyPlain, which enciphers its text, with
 * replyRaw, which sends it as it is, or with its own handler; it then makes the call, pumps the
 * loop until the promise settles, and deciphers the recorded request. The request key, endpoint,
 * time-out and hooks are static members of the client, so the order of calls within a test decides
 * which key each request carries.
 */
#include "models/io/RESTClientRails.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "platform/net/UrlEncoding.h"
#include "support/RawHttpCapture.h"
#include "support/ValuePrint.h"
#include "support/WireFixture.h"

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::RESTClientRails;

namespace {

class RESTClientRailsTest : public testsupport::WireFixture {
 protected:
  // Waits for the promise and unwraps it. A rejection or a promise still pending is recorded as a
  // test failure and read as an absent value, so the checks that follow still run.
  Value settled(const Promise<Value>& p) {
    EXPECT_TRUE(pump(p));
    if (!p.isFulfilled()) {
      ADD_FAILURE() << (p.isRejected() ? p.error().message() : std::string("pending"));
      return Value();
    }
    return p.value();
  }
  // The counterpart of settled for calls that must be rejected. realMs bounds the wait; tests with
  // huge or endless replies raise it above the default of five seconds.
  std::string failure(const Promise<Value>& p, int64_t realMs = 5000) {
    EXPECT_TRUE(pump(p, realMs));
    if (!p.isRejected()) {
      ADD_FAILURE() << "expected a failure";
      return "";
    }
    return p.error().message();
  }
};

TEST_F(RESTClientRailsTest, PostSendsTheEncipheredJsonWithItsHeadersAndReadsTheReply) {
  replyPlain(R"({"status":"OK","money":120})");
  Value reply = settled(RESTClientRails::Post("users/me", Record{{"a", 1}, {"b", "テキスト"}}));
  EXPECT_EQ(reply["money"], Value(120));

  const auto seen = server.requests().back();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.target, "/v1/users/me");
  EXPECT_EQ(seen.header("X-QWD-VERSION"), "3.2");
  EXPECT_EQ(seen.header("Accept"), "application/json");
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
  EXPECT_EQ(seen.header("Cache-Control"), "no-cache, no-store");
  // The body is deciphered and parsed before the comparison, so the check depends neither on the
  // cipher text nor on the spacing of the JSON.
  EXPECT_EQ(Value::fromJson(decipher(seen.body)), Value(Record{{"a", 1}, {"b", "テキスト"}}));
}

TEST_F(RESTClientRailsTest, NoBodyWithoutPayloadAndKeyThenOnlyTheKey) {
  // This reply enables no key, so in this test reqKey changes only where the test sets it.
  replyPlain("{}");
  settled(RESTClientRails::Post("messages"));
  auto first = server.requests().back();
  EXPECT_EQ(first.body, "");
  EXPECT_EQ(first.header("Content-Length"), "0");

  RESTClientRails::reqKey = "KEY1";
  // Once a key is known, a call without a payload has a body after all: a record holding just r.
  // With a payload, as in the sale below, r joins the payload's own fields.
  settled(RESTClientRails::Post("messages"));
  EXPECT_EQ(Value::fromJson(decipher(server.requests().back().body)), Value(Record{{"r", "KEY1"}}));

  settled(RESTClientRails::Post("cards/sell", Record{{"ids", Value::List{"c1"}}}));
  EXPECT_EQ(Value::fromJson(decipher(server.requests().back().body)),
            Value(Record{{"ids", Value::List{"c1"}}, {"r", "KEY1"}}));
}

TEST_F(RESTClientRailsTest, TheRequestKeyComesFromRepliesThatEnableIt) {
  // Both fields together hand over a key. The client stores it in reqKey and takes it out of the
  // record the caller sees, but leaves enableReqKey there.
  replyPlain(R"({"enableReqKey":true,"reqKey":"K2","name":"x"})");
  Value reply = settled(RESTClientRails::Post("users/login", Record{}));
  EXPECT_EQ(RESTClientRails::reqKey, std::optional<std::string>("K2"));
  EXPECT_FALSE(reply.asRecord().has("reqKey"));
  EXPECT_EQ(reply["enableReqKey"], Value(true));

  // Without enableReqKey the field is ordinary data: the caller sees K3, and K2 stays the key in
  // use.
  replyPlain(R"({"reqKey":"K3"})");
  reply = settled(RESTClientRails::Post("users/me", Record{}));
  EXPECT_EQ(RESTClientRails::reqKey, std::optional<std::string>("K2"));
  EXPECT_EQ(reply["reqKey"], Value("K3"));

  // An empty key never replaces the one held, even in a reply that enables it.
  replyPlain(R"({"enableReqKey":true,"reqKey":""})");
  settled(RESTClientRails::Post("users/me", Record{}));
  EXPECT_EQ(RESTClientRails::reqKey, std::optional<std::string>("K2"));
}

TEST_F(RESTClientRailsTest, CollectionGetCarriesTheEncipheredFormTextOnceAKeyIsKnown) {
  replyPlain("staticID,name\nA1,\"ダズィー平原\"\nA2,マルタ高原\n");
  Value rows = settled(RESTClientRails::Get("areas"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[size_t{0}]["name"], Value("ダズィー平原"));
  EXPECT_EQ(rows[size_t{1}]["staticID"], Value("A2"));
  auto seen = server.requests().back();
  EXPECT_EQ(seen.method, "GET");
  // Collections live under the version number, not under v1 like the player calls, and without a
  // key the address has no query.
  EXPECT_EQ(seen.target, "/3.2/collections/areas.csvc");
  EXPECT_EQ(seen.body, "");

  // This key holds characters with a meaning of their own in a query. It is encoded inside the
  // form text, where "k/+= y" becomes "k%2F%2B%3D%20y"; the text is then enciphered, and the
  // result is encoded once more for the address. The check undoes the outer encoding and the
  // cipher, and so must still find the inner encoding.
  RESTClientRails::reqKey = "k/+= y";
  settled(RESTClientRails::Get("areas"));
  seen = server.requests().back();
  ASSERT_EQ(seen.path, "/3.2/collections/areas.csvc");
  // Everything behind the question mark is one enciphered text, with no parameter name before it.
  const std::string query = seen.target.substr(seen.target.find('?') + 1);
  EXPECT_EQ(decipher(platform::UrlEncoding::decodeComponent(query)), "r=k%2F%2B%3D%20y");
}

TEST_F(RESTClientRailsTest, WhereIsAppendedToTheAddress) {
  replyPlain("[]");
  // A text given as where becomes one more path segment: mails and m1 give /v1/mails/m1. The
  // payload still travels in the body.
  settled(RESTClientRails::Put("mails", Record{{"x", 1}}, Value("m1")));
  EXPECT_EQ(server.requests().back().method, "PUT");
  EXPECT_EQ(server.requests().back().target, "/v1/mails/m1");
  EXPECT_EQ(Value::fromJson(decipher(server.requests().back().body)), Value(Record{{"x", 1}}));

  // A record given as where leaves the path alone and becomes the query, as percent-encoded JSON.
  // The space in "m 2" shows that the encoding can be undone without loss.
  settled(RESTClientRails::Delete("mails", Record{{"id", "m 2"}}));
  const auto seen = server.requests().back();
  EXPECT_EQ(seen.method, "DELETE");
  EXPECT_EQ(seen.path, "/v1/mails");
  EXPECT_EQ(platform::UrlEncoding::decodeComponent(seen.target.substr(seen.target.find('?') + 1)), R"({"id":"m 2"})");
}

TEST_F(RESTClientRailsTest, LoginWithDisableCookieSendsAnEmptyCookieHeader) {
  // The raw capture keeps the header lines as they were sent, so an empty Cookie header can be
  // told from one that is absent. Each of the three calls gets this same reply, which sets the
  // cookie s=1.
  testsupport::RawHttpCapture raw("HTTP/1.1 200 OK\r\nSet-Cookie: s=1; Path=/\r\nContent-Length: 0\r\n"
                                  "Connection: close\r\n\r\n");
  RESTClientRails::endpoint = raw.url("v1/");
  settled(RESTClientRails::Post("users/me", Record{}));
  // The last argument holds the stored cookie back for this one call: its Cookie header goes out
  // empty although the first reply has set s=1. The call after it carries s=1 again.
  settled(RESTClientRails::Post("users/login", Record{}, "json", true));
  settled(RESTClientRails::Post("users/me", Record{}));
  const auto heads = raw.heads();
  // An ASSERT, because the checks below index into the list and would read past its end if a
  // request were absent.
  ASSERT_EQ(heads.size(), 3u);
  using testsupport::RawHttpCapture;
  EXPECT_EQ(RawHttpCapture::headerLines(heads[1], "Cookie"), std::vector<std::string>{"Cookie:"});
  EXPECT_EQ(RawHttpCapture::headerLines(heads[2], "Cookie"), std::vector<std::string>{"Cookie: s=1"});
}

// Every reply the server can give, and what the caller sees.
TEST_F(RESTClientRailsTest, RepliesAndTheirOutcomes) {
  // One reply and its outcome. The body is sent exactly as it stands here, so an entry that is
  // meant to be readable is enciphered in the table itself.
  struct Case {
    const char* name;
    std::string body;
    int status;
    const char* failure;  // nullptr: fulfils with `expected`
    Value expected;
  };
  // The mixed entries show which check comes first. A failing status wins even over a readable
  // record; an empty body is an absent value, not a cipher fault; then the text must decipher, and
  // only then is it parsed. JSON null is well formed but neither a record nor a list, so it counts
  // as a parse error.
  const Case cases[] = {
      {"a JSON record", encipher(R"({"a":1})"), 200, nullptr, Value(Record{{"a", 1}})},
      {"a JSON list", encipher("[1,2]"), 200, nullptr, Value(Value::List{1, 2})},
      {"an empty reply", "", 200, nullptr, Value()},
      {"an enciphered empty text", encipher(""), 200, nullptr, Value()},
      {"a record under a failing status", encipher(R"({"status":"NG"})"), 500, "the server answered with status 500",
       {}},
      {"nothing under a failing status", "", 500, "the server answered with status 500", {}},
      {"nothing under a redirect", "", 302, "the server answered with status 302", {}},
      {"text that is not Base64", "not base64 at all!", 200, RESTClientRails::DECRYPT_ERROR, {}},
      {"cipher text cut short", encipher("{}").substr(0, 20), 200, RESTClientRails::DECRYPT_ERROR, {}},
      {"broken padding", encipherWithBrokenPadding(R"({"a":1})"), 200, RESTClientRails::DECRYPT_ERROR, {}},
      {"10 MB of garbage", testsupport::garbageBytes(10 * 1024 * 1024), 200, RESTClientRails::DECRYPT_ERROR, {}},
      {"plain text that is not JSON", encipher("<html>"), 200, RESTClientRails::PARSE_ERROR, {}},
      {"JSON null", encipher("null"), 200, RESTClientRails::PARSE_ERROR, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    replyRaw(c.body, c.status);
    auto p = RESTClientRails::Post("x", Record{});
    if (c.failure) {
      // The longer wait leaves room for the entry of 10 MB.
      EXPECT_EQ(failure(p, 20000), c.failure);
    } else {
      EXPECT_EQ(settled(p), c.expected);
    }
  }
}

// A failing status is reported with its status and the address without its
// query, whatever the body holds: an error page is no cipher fault.
TEST_F(RESTClientRailsTest, AFailingStatusIsReportedWithItsStatusWhateverTheBody) {
  for (int status : {401, 403, 429, 503, 301}) {
    SCOPED_TRACE(status);
    // The handler takes status by value, because it stays installed after the loop variable of
    // this pass is gone.
    server.onRequest([status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      // The Location makes this a complete redirect, which must still be reported as status 301
      // and not followed.
      if (status == 301) res.set_header("Location", "/elsewhere.html");
      res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
    });
    // With a key known, the collection call has a query. The exact comparison of url below
    // therefore proves that the query, and the key in it, are left out of the error.
    RESTClientRails::reqKey = "KEY";
    // Both calls are started before the first one is pumped, as the list is built in full first.
    // The url check in the body accepts the address of either.
    for (auto p : {RESTClientRails::Post("users/me", Record{}), RESTClientRails::Get("areas")}) {
      EXPECT_EQ(failure(p), "the server answered with status " + std::to_string(status));
      EXPECT_EQ(p.error().detail()["status"], Value(status));
      const std::string url = p.error().detail()["url"].textOr("");
      EXPECT_TRUE(url == server.url("v1/users/me") || url == server.url("3.2/collections/areas.csvc")) << url;
      EXPECT_TRUE(p.error().detail()["reply"].isAbsent()) << "an error page is no reply";
    }
  }
  // The game server's own refusal under a failing status comes with the
  // error, as the server wrote it; anything else that does not read as a
  // JSON object does not.
  const std::pair<std::string, Value> bodies[] = {
      {encipher(R"({"status":"NG","repeat":"applied"})"), Value(Record{{"status", "NG"}, {"repeat", "applied"}})},
      {encipher("[1,2]"), Value()},
      {encipher("<html>"), Value()},
      {"not a cipher text", Value()},
  };
  // The status text is the same for each body; what differs is the reply in the error's detail,
  // which is absent unless the body deciphers to a JSON object.
  for (const auto& [body, reply] : bodies) {
    replyRaw(body, 409);
    auto p = RESTClientRails::Post("money/acquire", Record{});
    EXPECT_EQ(failure(p), "the server answered with status 409");
    EXPECT_EQ(p.error().detail()["reply"], reply) << body;
  }
}

// Player calls follow no redirect: the login body and the session go to no
// other place, and the redirect is reported as the status it is.
TEST_F(RESTClientRailsTest, NoRedirectIsFollowed) {
  // The target of the redirects is a server of its own, so a redirect that was followed would show
  // in its request count.
  testsupport::LoopbackServer elsewhere;
  // By the rules of HTTP, 307 and 308 repeat the method and the body at the new address, so
  // following one would carry the password there. The other three are tried because clients
  // commonly turn them into a GET, which could still carry the session.
  for (int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    server.onRequest([&, status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_header("Location", elsewhere.url("v1/users/login"));
    });
    EXPECT_EQ(failure(RESTClientRails::Post("users/login", Record{{"user", Record{{"password", "secret"}}}}, "json", true)),
              "the server answered with status " + std::to_string(status));
    EXPECT_EQ(failure(RESTClientRails::Post("users/me", Record{})),
              "the server answered with status " + std::to_string(status));
  }
  EXPECT_EQ(elsewhere.requestCount(), 0u);
}

// A reply larger than its kind may be fails with a text naming the address.
TEST_F(RESTClientRailsTest, AnEndlessReplyFailsNamingTheAddress) {
  // Shared between the test body and the content provider, which the server runs while the test
  // body waits for the client.
  std::atomic<bool> quit{false};
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    // A chunked reply announces no length, so the client cannot refuse it by its headers and has
    // to count the bytes as they arrive.
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      const std::string part(64 * 1024, 'Q');
      // Returning false ends the reply. That happens when quit is set or when the client has
      // closed the connection and the write fails.
      return !quit && sink.write(part.data(), part.size());
    });
  });
  const std::string call = failure(RESTClientRails::Post("users/me", Record{}), 30000);
  EXPECT_NE(call.find(server.url("v1/users/me") + " is larger than"), std::string::npos) << call;
  // The limit is checked for collections too, and the text names their own address.
  const std::string collection = failure(RESTClientRails::Get("areas"), 30000);
  EXPECT_NE(collection.find(server.url("3.2/collections/areas.csvc") + " is larger than"), std::string::npos)
      << collection;
  quit = true;
}

TEST_F(RESTClientRailsTest, TransportFailuresGiveTheIoFailureText) {
  server.onRequest([](const httplib::Request&, httplib::Response& res) {
    // The reply announces 100000 bytes, sends four and then gives up: the provider is called again
    // with offset 4 and returns false. The client sees the connection end inside the body.
    res.set_content_provider(100000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;
      sink.write("abcd", 4);
      return true;
    });
  });
  EXPECT_EQ(failure(RESTClientRails::Post("cut", Record{})), RESTClientRails::IO_ERROR);
  EXPECT_EQ(failure(RESTClientRails::Get("areas")), RESTClientRails::IO_ERROR);

  // Nothing is expected to listen on port 1, so here the connection itself fails. The caller gets
  // the same text as for a reply that breaks off.
  RESTClientRails::endpoint = "http://127.0.0.1:1/v1/";
  EXPECT_EQ(failure(RESTClientRails::Post("x", Record{})), RESTClientRails::IO_ERROR);
}

TEST_F(RESTClientRailsTest, TimesOutAfterTwentySecondsAndDropsTheLateReply) {
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    // Keeps the handler waiting until release is called, so the request has arrived but stays
    // unanswered while the test moves the loop's time.
    server.hold();
    res.set_content(encipher(R"({"enableReqKey":true,"reqKey":"LATE"})"), "text/plain");
  });
  auto p = RESTClientRails::Post("slow", Record{});
  // The request must have reached the server before time moves on; otherwise there would be no
  // late reply to drop.
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }, 5000));
  // One millisecond short of the limit the promise is still pending, and the next millisecond
  // rejects it. This pins the exact limit without waiting for it in real time.
  loop.advance(RESTClientRails::TIMEOUT_MS - 1);
  EXPECT_TRUE(p.isPending());
  loop.advance(1);
  ASSERT_TRUE(p.isRejected());
  EXPECT_EQ(p.error().message(), RESTClientRails::TIMEOUT_ERROR);

  // Now the held reply goes out, with an enabled key in it. Once it is answered and the loop
  // drained, the error must be unchanged and reqKey still unset: a call that has timed out may not
  // change the key.
  server.release();
  ASSERT_TRUE(loop.runUntil([&] { return server.answeredCount() == 1; }, 5000));
  loop.drain();
  EXPECT_EQ(http.inFlight(), 0u);
  EXPECT_EQ(p.error().message(), RESTClientRails::TIMEOUT_ERROR);
  EXPECT_FALSE(RESTClientRails::reqKey.has_value());
}

TEST_F(RESTClientRailsTest, ALoweredTimeOutFailsPlayerAndCollectionCallsAtIt) {
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    server.hold();
    res.set_content(encipher("{}"), "text/plain");
  });
  // Must be set before the calls are made. Both kinds of call are pending at 1999 ms and rejected
  // at 2000.
  RESTClientRails::timeoutMs = 2000;
  auto post = RESTClientRails::Post("slow", Record{});
  auto get = RESTClientRails::Get("areas");
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 2; }, 5000));
  loop.advance(1999);
  EXPECT_TRUE(post.isPending());
  EXPECT_TRUE(get.isPending());
  loop.advance(1);
  for (auto* p : {&post, &get}) {
    ASSERT_TRUE(p->isRejected());
    EXPECT_EQ(p->error().message(), RESTClientRails::TIMEOUT_ERROR);
  }
  // Lets both held handlers finish before the test ends, since they refer to the fixture's server.
  server.release();
  ASSERT_TRUE(loop.runUntil([&] { return server.answeredCount() == 2; }, 5000));
  loop.drain();

  RESTClientRails::resetClassState();
  EXPECT_EQ(RESTClientRails::timeoutMs, RESTClientRails::TIMEOUT_MS);
}

TEST_F(RESTClientRailsTest, CsvRepliesReadWithTheDialect) {
  // An empty body and an enciphered empty text both give an absent value, while a header line
  // without rows gives an empty list. A caller can thus tell no reply from a table that has no
  // rows.
  replyRaw("");
  EXPECT_EQ(settled(RESTClientRails::Get("updates")), Value());
  replyPlain("");
  EXPECT_EQ(settled(RESTClientRails::Get("updates")), Value());
  replyPlain("staticID,updatedStr\n");
  EXPECT_EQ(settled(RESTClientRails::Get("updates")), Value(Value::List{}));
  // The blank line gives no row, the quoted "1,2" stays one field, and b, for which the row has no
  // field, is absent rather than an empty text.
  replyPlain("staticID,a,b\n\nx1,\"1,2\"\n");
  Value rows = settled(RESTClientRails::Get("updates"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[size_t{0}]["a"], Value("1,2"));
  EXPECT_TRUE(rows[size_t{0}]["b"].isAbsent());
}

// The same replies kept as their tables: no table for an empty reply, else
// one whose raw rows are those `Get` gives.
TEST_F(RESTClientRailsTest, CsvRepliesKeptAsTablesGiveTheSameRawRows) {
  const auto table = [&] {
    auto p = RESTClientRails::GetTable("updates");
    EXPECT_TRUE(pump(p));
    return p.isFulfilled() ? p.value() : nullptr;
  };
  replyRaw("");
  EXPECT_EQ(table(), nullptr);
  replyPlain("");
  EXPECT_EQ(table(), nullptr);
  // The second text mixes a blank line, a quoted comma, spaces around a field, single quotes and a
  // CRLF ending. The test does not say how each is read, only that Get and GetTable agree row by
  // row.
  for (const char* csv : {"staticID,updatedStr\n", "staticID,a,b\n\nx1,\"1,2\"\n x2 ,'q',\r\n"}) {
    SCOPED_TRACE(csv);
    replyPlain(csv);
    const Value rows = settled(RESTClientRails::Get("updates"));
    replyPlain(csv);
    const auto t = table();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->table().rowCount(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(Value(t->table().record(r)), rows[r]);
  }
}

}  // namespace

// Two different calls never carry the same key: every reply brings a fresh
// one; a call whose reply was lost keeps its key for its repeat, and the next
// different call first signs in again for a fresh key.
TEST_F(RESTClientRailsTest, TwoDifferentCallsNeverCarryTheSameKey) {
  std::atomic<int> issued{0};
  std::atomic<bool> cutOnce{true};
  server.onRequest([&](const httplib::Request& req, httplib::Response& res) {
    // exchange gives true just once, so only the first call to lost is cut; its repeats are
    // answered like the rest.
    if (req.path == "/v1/lost" && cutOnce.exchange(false)) {
      // Announces a body and sends none of it. The return below skips the counter, so the lost
      // call uses up no number.
      res.set_content_provider(100000, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    // One counter serves both letters, so no key is issued twice: the first two answers bring K1
    // and K2, and the sign-in after the lost call brings L3.
    const std::string key = (req.path == "/v1/users/login" ? "L" : "K") + std::to_string(++issued);
    res.set_content(encipher(R"({"enableReqKey":true,"reqKey":")" + key + R"("})"), "text/plain");
  });
  RESTClientRails::reqKey = "K0";
  // The client calls this hook when it needs a fresh key before a different call, which here
  // happens once, after the lost reply.
  RESTClientRails::renewKey = [] { return RESTClientRails::Post("users/login", Record{{"user", Record{}}}, "json", true); };

  settled(RESTClientRails::Post("users/me"));
  settled(RESTClientRails::Post("messages"));
  EXPECT_EQ(failure(RESTClientRails::Post("lost", Record{{"n", 1}})), RESTClientRails::IO_ERROR);
  // What a watcher of the call hears is the key the call really carries:
  // the fresh one a sign-in brought, a repeat's own.
  std::vector<std::string> heard;
  auto hear = [&heard](const Value& sent) { heard.push_back(sent["r"].textOr("")); };
  RESTClientRails::sending = hear;
  // K2 went out with the lost call and may be spent, so the client signs in first, gets L3 and
  // sends this call with it. The reply brings K4.
  settled(RESTClientRails::Post("users/setNickName", Record{{"nickname", "a"}}));
  // The hook is set again because it serves one call only: the third call below leaves no entry in
  // heard. The sign-in is not reported to it either.
  RESTClientRails::sending = hear;
  // The same path and payload count as the repeat of the lost call, so it carries K2 although K4
  // has arrived since. Its reply brings K5, and the identical call after it, being a new one,
  // carries K5.
  settled(RESTClientRails::Post("lost", Record{{"n", 1}}));
  settled(RESTClientRails::Post("lost", Record{{"n", 1}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"L3", "K2"}));
  settled(RESTClientRails::Post("player/getNumOfParticipants"));

  // What each request was (path and payload without the key) and the key it carried.
  std::vector<std::pair<std::string, std::string>> sent;
  for (const auto& seen : server.requests()) {
    Value payload = Value::fromJson(decipher(seen.body));
    const std::string key = payload["r"].textOr("");
    // With the key taken out, a call and its repeat give the same text and can be compared.
    payload.mutableRecord().erase("r");
    sent.emplace_back(seen.path + " " + payload.toJson(), key);
  }
  using Sent = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(sent, (Sent{{"/v1/users/me {}", "K0"},
                        {"/v1/messages {}", "K1"},
                        {"/v1/lost {\"n\":1}", "K2"},
                        {"/v1/users/login {\"user\":{}}", "K2"},
                        {"/v1/users/setNickName {\"nickname\":\"a\"}", "L3"},
                        {"/v1/lost {\"n\":1}", "K2"},
                        {"/v1/lost {\"n\":1}", "K5"},
                        {"/v1/player/getNumOfParticipants {}", "K6"}}));
  std::map<std::string, std::string> requestOfKey;
  for (const auto& [request, key] : sent) {
    if (request.rfind("/v1/users/login", 0) == 0) continue;  // a sign-in brings its own key
    // emplace keeps an entry that is already there, so at points to the first request that carried
    // this key. K2 comes up twice here, both times for the same call to lost.
    auto [at, fresh] = requestOfKey.emplace(key, request);
    EXPECT_TRUE(fresh || at->second == request) << key << " carried by " << at->second << " and " << request;
  }
}
