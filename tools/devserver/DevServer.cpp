/*
 * Runs an HTTP server on the loopback address that answers player API calls, static content and a
 * small news feed. The constructor prepares the store and the API, registers the handlers, binds
 * the port and then starts the listening thread. Each API or static request first asks the fault
 * switch whether to spoil the reply; otherwise an API body is deciphered, parsed, handled and
 * answered enciphered. `stop` wakes held replies before it stops the server, and the destructor
 * joins the thread.
 */
#include "DevServer.h"

#include "PremiumCredit.h"

#include <sys/stat.h>

#include <chrono>
#include <stdexcept>

#include "BundledData.h"
#include "config/Production.h"
#include "config/Settings.h"
#include "platform/core/Error.h"
#include "platform/store/AtomicFile.h"

namespace devserver {

using platform::Record;
using platform::Value;

namespace {

// 1 << 20 is 1,048,576 bytes. The error handler's text for status 413 names this limit as 1 MB, so
// change the two together.
constexpr size_t kMaxBody = 1 << 20;

// Splits the Cookie header at semicolons and drops leading spaces, so "a=1; b=2" is read as "a=1"
// and "b=2". Gives an empty string when the session cookie is absent.
std::string sessionOf(const httplib::Request& req) {
  const std::string cookies = req.get_header_value("Cookie");
  const std::string name = std::string(PlayerApi::kSessionCookie) + "=";
  for (size_t pos = 0; pos < cookies.size();) {
    size_t end = cookies.find(';', pos);
    if (end == std::string::npos) end = cookies.size();
    std::string part = cookies.substr(pos, end - pos);
    part.erase(0, part.find_first_not_of(' '));
    // The "=" is part of the compared name, so a cookie whose name merely starts like the session
    // cookie's does not match.
    if (part.rfind(name, 0) == 0) return part.substr(name.size());
    pos = end + 1;
  }
  return {};
}

// Closes the connection after `prefix` of a reply whose length says more.
void cutOff(httplib::Response& res, std::string prefix, size_t declared) {
  res.status = 200;
  // The full length is announced, but the provider returns false after the prefix, which makes
  // httplib give up the reply. The client is left with fewer bytes than the Content-Length
  // promised.
  res.set_content_provider(declared, "text/plain",
                           [prefix = std::move(prefix)](size_t offset, size_t, httplib::DataSink& sink) {
                             if (offset == 0 && !prefix.empty()) sink.write(prefix.data(), prefix.size());
                             return false;
                           });
}

}  // namespace

// options_ is declared before cipher_, so the key is already in place when the cipher is built
// from it.
DevServer::DevServer(Options options) : options_(std::move(options)), cipher_(options_.wireKey) {
  PremiumCredit::setPublicKey(options_.billingPublicKey);
  appVersion_ = qwd::Production(qwd::Settings::offlineDefault()).appVersion;
  // A folder made here is the owner's only: it holds sessions and the settings with the wire key.
  if (std::filesystem::create_directories(options_.dataDir))
    std::filesystem::permissions(options_.dataDir, std::filesystem::perms::owner_all);
  // The store needs the folder made above, and the API keeps working on this store, so this order
  // matters.
  store_ = std::make_unique<AccountStore>(options_.dataDir / "devserver.sqlite", options_.limits);
  api_ = std::make_unique<PlayerApi>(*store_, master_, options_.development);

  server_.set_payload_max_length(kMaxBody);
  // One request per connection, so a client connects anew for each call.
  server_.set_keep_alive_max_count(1);
  // The captured group is the path without "v1/", the form that the fault switch and PlayerApi are
  // given.
  server_.Post("/v1/(.*)", [this](const httplib::Request& req, httplib::Response& res) { serveApi(req, res); });
  // The first group, the version, is accepted whatever it says; `serveStatic` reads groups 2 and
  // 3.
  server_.Get("/([^/]+)/(collections|resources)/(.*)",
              [this](const httplib::Request& req, httplib::Response& res) { serveStatic(req, res); });
  server_.Get("/news/latest.xml", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(newsFeed(), "application/rss+xml; charset=UTF-8");
  });
  server_.Get("/news/([1-3])", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("<html><body><p>お知らせ " + req.matches[1].str() + "</p></body></html>", "text/html; charset=UTF-8");
  });
  server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // Only the server's own refusals; a fault's empty 5xx stays empty.
    if (res.body.empty() && (res.status == 413 || res.status == 404 || res.status == 405))
      res.set_content(res.status == 413 ? "request body over 1 MB" : "not found", "text/plain");
  });
  server_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content("server error", "text/plain");
  });

  // Binding happens here and not on the thread, so the real port is known and a failure can be
  // thrown to the caller.
  if (options_.port == 0) {
    port_ = server_.bind_to_any_port("127.0.0.1");
  } else if (server_.bind_to_port("127.0.0.1", options_.port)) {
    port_ = options_.port;
  }
  // A failed bind leaves port_ at 0 for a fixed port, or at a negative value from
  // bind_to_any_port.
  if (port_ <= 0) throw std::runtime_error("devserver: cannot listen on 127.0.0.1:" + std::to_string(options_.port));
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // Waits until the thread is serving, but for about one second at most (500 rounds of 2 ms).
  for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

DevServer::~DevServer() {
  stop();
  // Destroying a joinable std::thread ends the program, so it is joined here unless `wait` has
  // done so already.
  if (thread_.joinable()) thread_.join();
}

void DevServer::stop() {
  {
    // The flag changes under the mutex `holdReply` waits with. Otherwise the notification could
    // fall between its look at the flag and its sleep, and the reply would stay held for the whole
    // hold time.
    std::lock_guard lock(holdMutex_);
    stopping_ = true;
  }
  holdEnd_.notify_all();
  server_.stop();
}

void DevServer::wait() {
  if (thread_.joinable()) thread_.join();
}

std::string DevServer::address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

Value DevServer::settings() const {
  Value s = Record{{"dataSource", "server"},
                {"imageSource", "server"},
                {"syncRemote", true},
                {"endpoint", address() + "v1/"},
                {"endpointStatic", address() + appVersion_ + "/collections/"},
                {"baseUrl", address() + appVersion_ + "/resources/"},
                {"urlToLatestNews", address() + "news/latest.xml"},
                {"wireKey", options_.wireKey},
                {"googlePlayLicenseKey", options_.billingPublicKey}};
  // The development stand-in's client shows the developer menu (where the
  // build carries it).
  if (options_.development) s.set("debugMode", true);
  return s;
}

std::string DevServer::newsFeed() const {
  static constexpr const char* kTitles[] = {"冒険者ギルドからのお知らせ", "闘技場の週替わりチャレンジ更新",
                                            "メンテナンス終了のお知らせ"};
  std::string feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>新着情報</title>";
  for (int i = 0; i < 3; ++i)
    feed += "<item><title>" + std::string(kTitles[i]) + "</title><link>" + address() + "news/" + std::to_string(i + 1) +
            "</link></item>";
  return feed + "</channel></rss>\n";
}

void DevServer::writeSettings(const std::filesystem::path& file) const {
  std::string text = settings().toJson() + "\n";
  platform::AtomicFile::write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
}

std::vector<AccountStore::Call> DevServer::calls() { return api_->calls(); }

void DevServer::sendEnciphered(httplib::Response& res, const std::string& json, int status) const {
  res.status = status;
  res.set_content(cipher_.encrypt(json), "text/plain");
}

void DevServer::holdReply() {
  std::unique_lock lock(holdMutex_);
  // Ends after holdMs or as soon as `stop` sets the flag; a hold that begins after that returns at
  // once.
  holdEnd_.wait_for(lock, std::chrono::milliseconds(options_.holdMs), [this] { return stopping_; });
}

// False lets the caller go on with its normal reply. An API hold is taken out by `serveApi`
// beforehand, so the Hold case serves static requests, which wait first and are answered
// afterwards.
bool DevServer::playFault(FaultSwitch::Kind kind, httplib::Response& res) {
  using Kind = FaultSwitch::Kind;
  switch (kind) {
    case Kind::Hold:
      holdReply();
      return false;
    case Kind::NG:
      // Enciphered with status 200, so the client deciphers it like a normal reply and meets the
      // status in the JSON.
      sendEnciphered(res, R"({"status":"NG"})");
      return true;
    case Kind::Upgrade:
      sendEnciphered(res, R"({"status":"UPGRADE","message":"新しいバージョンが公開されています。"})");
      return true;
    case Kind::Maintenance:
      sendEnciphered(res, R"({"status":"MAINTENANCE","message":"ただいまメンテナンス中です。"})");
      return true;
    case Kind::Garbage:
      res.status = 200;
      // Sent without the cipher on purpose, so that deciphering it fails at the client.
      res.set_content("%%%not-a-cipher-text%%%\x01\x02", "text/plain");
      return true;
    case Kind::Empty5xx:
      res.status = 503;
      res.set_content("", "text/plain");
      return true;
    case Kind::CloseMidReply: {
      std::string full = cipher_.encrypt(R"({"status":"NG"})");
      // Announces the whole cipher text but sends its first half: of 64 characters, 32 arrive.
      cutOff(res, full.substr(0, full.size() / 2), full.size());
      return true;
    }
    case Kind::DropAfterApply:
      // Nothing to do before the request is applied; `serveApi` cuts the connection after handling
      // it. A static request with this fault is served normally.
      return false;
    case Kind::EmptyReply:
      res.status = 200;
      res.set_content("", "text/plain");
      return true;
    case Kind::Used:
      sendEnciphered(res, R"({"status":"USED"})");
      return true;
  }
  return false;
}

void DevServer::serveApi(const httplib::Request& req, httplib::Response& res) {
  const std::string path = req.matches[1];
  // Taken once and before the body is read, so a request that later turns out malformed still uses
  // up one count of the fault.
  auto fault = faults_.take(path, true);
  // A held request is applied when it arrives and only its reply is late,
  // as on a slow network, so a retry meets what the first one changed.
  const bool holdReplyAfter = fault == FaultSwitch::Kind::Hold;
  const bool dropAfterApply = fault == FaultSwitch::Kind::DropAfterApply;
  // Cleared so that `playFault` does not wait before the request is handled; the flag above brings
  // the wait back afterwards.
  if (holdReplyAfter) fault.reset();
  if (fault && playFault(*fault, res)) {
    api_->record(path, Value(), "fault");
    return;
  }

  // A request without a body is handled as an empty record, not refused.
  Value payload = Record{};
  if (!req.body.empty()) {
    std::string plain;
    try {
      plain = cipher_.decrypt(req.body);
    } catch (const platform::Error&) {
      api_->record(path, Value(), "request does not decipher");
      res.status = 400;
      res.set_content("request does not decipher", "text/plain");
      return;
    }
    try {
      payload = Value::fromJson(plain);
    } catch (const platform::Error&) {
      // Text that is no JSON becomes a non-record value and so gets the same refusal as valid JSON
      // of another kind, such as a list.
      payload = Value();
    }
    if (!payload.isRecord()) {
      api_->record(path, Value(), "request is not a JSON object");
      sendEnciphered(res, R"({"status":"NG","error":"request is not a JSON object"})", 400);
      return;
    }
  }

  PlayerApi::Reply reply = api_->handle({path, payload, sessionOf(req)});
  if (holdReplyAfter) holdReply();
  if (dropAfterApply) {
    // The request has been handled by now, so its changes stay. The client gets neither the body
    // nor the cookie of a new session; 64 is just a length above the zero bytes sent.
    cutOff(res, "", 64);
    return;
  }
  if (!reply.newSession.empty())
    res.set_header("Set-Cookie", std::string(PlayerApi::kSessionCookie) + "=" + reply.newSession +
                                     "; Path=/; HttpOnly; SameSite=Strict");
  sendEnciphered(res, reply.body, reply.httpStatus);
}

void DevServer::serveStatic(const httplib::Request& req, httplib::Response& res) {
  const std::string kind = req.matches[2];
  const std::string rest = req.matches[3];
  const std::string path = kind + "/" + rest;
  // Faults name a static path without its version, as in "collections/areas.csvc". Passing false
  // keeps faults set without a path away from static requests.
  if (auto fault = faults_.take(path, false); fault && playFault(*fault, res)) {
    api_->record(path, Value(), "fault");
    return;
  }

  if (kind == "collections") {
    const std::string suffix = ".csvc";
    std::optional<std::string> text;
    // The name must be longer than the suffix, so a bare ".csvc" is not found, while "areas.csvc"
    // looks up "areas".
    if (rest.size() > suffix.size() && rest.compare(rest.size() - suffix.size(), suffix.size(), suffix) == 0)
      text = BundledData::collectionText(rest.substr(0, rest.size() - suffix.size()));
    api_->record(path, Value(), text ? "ok" : "not found");
    if (!text) {
      res.status = 404;
      res.set_content("no such collection", "text/plain");
      return;
    }
    res.set_content(cipher_.encrypt(*text), "text/plain");
    return;
  }
  size_t slash = rest.find('/');
  std::optional<std::string> bytes;
  // Splits at the first slash: "images/a/b.png" asks for "a/b.png" in "images". Without a slash
  // nothing is looked up and the reply is 404.
  if (slash != std::string::npos) bytes = BundledData::resource(rest.substr(0, slash), rest.substr(slash + 1));
  api_->record(path, Value(), bytes ? "ok" : "not found");
  if (!bytes) {
    res.status = 404;
    res.set_content("no such resource", "text/plain");
    return;
  }
  // Sent as it is, unlike a collection, which goes out enciphered.
  res.set_content(*bytes, "application/octet-stream");
}

}  // namespace devserver
