/*
 * Runs an HTTP server on a background thread and records the requests it gets, so tests can
 * inspect them. Each dispatched request goes through serve(), which logs it, runs the current
 * handler and then counts it as answered. The log, handler, counter and release flag are shared
 * between threads under one mutex.
 */
#include "support/LoopbackServer.h"

#include <random>
#include <stdexcept>

namespace testsupport {

std::string LoopbackServer::Seen::header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer() {
  auto dispatch = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
  const char* any = R"(/.*)";
  server_.Get(any, dispatch);
  server_.Post(any, dispatch);
  server_.Put(any, dispatch);
  server_.Delete(any, dispatch);
  // One request per connection: a kept-alive connection would hold the
  // server open for its whole keep-alive time when the test ends.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("loopback server could not bind");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // Waits at most about a second (500 × 2 ms) for the listener.
  for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LoopbackServer::~LoopbackServer() {
  // Must precede the join, which would otherwise wait for a handler parked in hold().
  release();
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  // Pass the path without a leading slash: "a" gives "/a".
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

void LoopbackServer::onRequest(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::vector<LoopbackServer::Seen> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

size_t LoopbackServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return seen_.size();
}

void LoopbackServer::hold() {
  std::unique_lock lock(mutex_);
  // The flag is never reset, so hold() returns at once after any release().
  released_.wait_for(lock, std::chrono::seconds(10), [this] { return releasing_; });
}

void LoopbackServer::release() {
  {
    std::lock_guard lock(mutex_);
    releasing_ = true;
  }
  released_.notify_all();
}

void LoopbackServer::serve(const httplib::Request& req, httplib::Response& res) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    seen_.push_back(Seen{req.method, req.path, req.target, req.body, req.headers});
    // Copied so it runs unlocked and can itself call hold() or requests().
    handler = handler_;
  }
  res.status = 200;
  if (handler) handler(req, res);
  std::lock_guard lock(mutex_);
  ++answered_;
}

size_t LoopbackServer::answeredCount() const {
  std::lock_guard lock(mutex_);
  return answered_;
}

// The same seed and length reproduce the same bytes.
std::string garbageBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string out(n, '\0');
  for (auto& c : out) c = static_cast<char>(gen() & 0xff);
  return out;
}

}  // namespace testsupport
