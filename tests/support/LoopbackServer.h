#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A real HTTP server on 127.0.0.1, on a port of its own, served by a
// background thread from construction until destruction. Every request, of
// any method and path, is recorded and then answered by the current handler
// (by default an empty 200 reply).
class LoopbackServer {
 public:
  struct Seen {
    std::string method;
    std::string path;
    std::string target;  // path and query as sent
    std::string body;
    httplib::Headers headers;
    bool hasHeader(const std::string& name) const { return headers.count(name) > 0; }
    std::string header(const std::string& name) const;
  };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" followed by `path`.
  std::string url(const std::string& path = "") const;

  void onRequest(Handler handler);
  std::vector<Seen> requests() const;
  size_t requestCount() const;
  // Requests whose handler has returned (its reply is then on its way).
  size_t answeredCount() const;

  // For a handler: blocks until `release` is called or the server stops (at
  // most 10 s), like a server that never answers.
  void hold();
  void release();

 private:
  void serve(const httplib::Request& req, httplib::Response& res);

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool releasing_ = false;
  Handler handler_;
  std::vector<Seen> seen_;
  size_t answered_ = 0;
};

// Bytes that no decoder can read: a repeatable pseudo-random stream.
std::string garbageBytes(size_t n, unsigned seed = 1);

}  // namespace testsupport
