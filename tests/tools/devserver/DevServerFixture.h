#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "DevServer.h"
#include "support/StoreProof.h"
#include "models/io/Crypt.h"
#include "platform/core/Value.h"
#include "support/TempDir.h"
#include "support/ValuePrint.h"

namespace devserver::testing {

using platform::Record;
using platform::Value;

// A stand-in on loopback with a fresh data folder, and a plain HTTP client
// that speaks the wire cipher to it.
class DevServerFixture : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "test-wire-key-16";

  struct Answer {
    int status = 0;   // 0: the connection failed
    std::string raw;  // the body as received
    Value body;       // deciphered and parsed, absent when it is not
  };
  // A signed-in account: its session cookie and the request key it holds.
  struct Account {
    std::string username;
    std::string session;
    std::string reqKey;
  };

  testsupport::TempDir dir;
  std::unique_ptr<DevServer> server;

  void SetUp() override { start(); }
  void TearDown() override {
    server.reset();
    qwd::Crypt::clearKey();
  }

  // The tests speak to the development stand-in (it serves the developer
  // menu's own grants) unless `development` is off.
  void start(int holdMs = 300, bool development = true, AccountStore::Limits limits = {}) {
    qwd::Crypt::setKey(kKey);  // the test's client speaks with the same key
    server = std::make_unique<DevServer>(
        DevServer::Options{0, dir.path(), kKey, holdMs, testsupport::storeKey().publicBase64, development, limits});
  }

  std::unique_ptr<httplib::Client> client(int timeoutMs = 30000) const {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    c->set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
    return c;
  }

  static Answer read(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.raw = r->body;
    try {
      a.body = Value::fromJson(qwd::Crypt::decryptSimple(r->body));
    } catch (...) {
    }
    return a;
  }

  // POSTs "v1/<path>" with the raw body.
  Answer postRaw(const std::string& path, const std::string& body, const std::string& session = "",
                 int timeoutMs = 30000) const {
    httplib::Headers headers;
    if (!session.empty()) headers.emplace("Cookie", "qwd_session=" + session);
    return read(client(timeoutMs)->Post("/v1/" + path, headers, body, "application/json"));
  }
  Answer post(const std::string& path, const Value& payload, const std::string& session = "") const {
    return postRaw(path, qwd::Crypt::encryptSimple(payload.toJson()), session);
  }
  Answer get(const std::string& target) const { return read(client()->Get(target)); }

  // A new account, signed in.
  Account signUp(const std::string& password = "12345678") const {
    Answer created = post("users/create", Record{{"password", password}});
    EXPECT_EQ(created.status, 200);
    Account a;
    a.username = created.body["_id"].textOr("");
    signIn(a, password);
    return a;
  }

  // Signs `a` in again: a new session and a fresh key.
  void signIn(Account& a, const std::string& password = "12345678") const {
    httplib::Headers headers;
    auto r = client()->Post("/v1/users/login", headers,
                            qwd::Crypt::encryptSimple(
                                Value(Record{{"user", Record{{"login", a.username}, {"password", password}}}}).toJson()),
                            "application/json");
    EXPECT_TRUE(r);
    if (!r) return;
    std::string cookie = r->get_header_value("Set-Cookie");
    a.session = cookie.substr(cookie.find('=') + 1, cookie.find(';') - cookie.find('=') - 1);
    a.reqKey = Value::fromJson(qwd::Crypt::decryptSimple(r->body))["reqKey"].textOr("");
  }

  // A request as the client sends it: the payload with "r", the session
  // cookie; the account takes the reply's key.
  Answer call(Account& a, const std::string& path, Value payload = Record{}) const {
    payload.set("r", a.reqKey);
    Answer answer = post(path, payload, a.session);
    if (answer.body["reqKey"].isText()) a.reqKey = answer.body["reqKey"].asText();
    return answer;
  }

  Value me(Account& a) const { return call(a, "users/me").body; }
};

}  // namespace devserver::testing
