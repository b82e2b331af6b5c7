// A server between the built client and the game-server stand-in, for the
// end-to-end fault cases: it passes every request on as it came, unless a
// play of the case claims its path and answers it in its own way (or passes
// it on and changes the reply). A case points some or all of the client's
// addresses at it.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FaultWorld.h"

namespace faultworld {

class HostileFront {
 public:
  using Claims = std::function<bool(const std::string& path)>;
  using Play = std::function<void(const httplib::Request&, httplib::Response&, HostileFront&)>;

  // The client's settings that hold an address of the stand-in.
  static const std::vector<std::string>& addressSettings() {
    static const std::vector<std::string> names = {"endpoint", "endpointStatic", "baseUrl", "urlToLatestNews"};
    return names;
  }

  explicit HostileFront(int backPort) : backPort_(backPort) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    // Every request of the client at once, however many a play holds.
    server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HostileFront() {
    quit = true;
    server_.stop();
    thread_.join();
  }
  HostileFront(const HostileFront&) = delete;
  HostileFront& operator=(const HostileFront&) = delete;

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  void play(Claims claims, Play play) {
    std::lock_guard lock(mutex_);
    claims_ = std::move(claims);
    play_ = std::move(play);
  }
  void passEverything() { play(nullptr, nullptr); }

  // The stand-in's own reply to `req`, as the client would have had it.
  httplib::Result fromBack(const httplib::Request& req) {
    httplib::Client back("127.0.0.1", backPort_);
    back.set_read_timeout(30, 0);
    httplib::Headers headers;
    for (const auto& [name, value] : req.headers)
      if (name == "Cookie" || name == "X-QWD-VERSION" || name == "Accept") headers.emplace(name, value);
    if (req.method == "POST") return back.Post(req.target, headers, req.body, req.get_header_value("Content-Type"));
    return back.Get(req.target, headers);
  }

  // Answers `req` with the stand-in's own reply, its cookies and redirect
  // target included.
  void pass(const httplib::Request& req, httplib::Response& res) {
    auto reply = fromBack(req);
    if (!reply) {
      res.status = 502;
      return;
    }
    res.status = reply->status;
    for (const auto& [name, value] : reply->headers)
      if (name == "Set-Cookie" || name == "Location") res.headers.emplace(name, value);
    res.set_content(reply->body, reply->get_header_value("Content-Type"));
  }

  // Rewrites the client's settings `names` so that the stand-in's address in
  // them goes through this front, and adds `extra` settings.
  void takeOver(World& w, const Record& extra = {}, const std::vector<std::string>& names = addressSettings()) {
    Value settings = Value::fromJson(readFile(w.settings));
    const std::string back = w.server().address();
    for (const auto& name : names) {
      std::string url = settings[name].textOr("");
      if (url.starts_with(back)) settings.set(name, address() + url.substr(back.size()));
    }
    for (const auto& [name, value] : extra) settings.set(name, value);
    std::ofstream(w.settings, std::ios::trunc) << settings.toJson();
  }

  // Takes the `extra` settings that `takeOver` added out again.
  void dropSettings(World& w, const Record& extra) {
    Value settings = Value::fromJson(readFile(w.settings));
    for (const auto& [name, value] : extra) settings.mutableRecord().erase(name);
    std::ofstream(w.settings, std::ios::trunc) << settings.toJson();
  }

  std::atomic<bool> quit{false};

 private:
  void serve(const httplib::Request& req, httplib::Response& res) {
    Play play;
    {
      std::lock_guard lock(mutex_);
      if (claims_ && claims_(req.path)) play = play_;
    }
    if (play) return play(req, res, *this);
    pass(req, res);
  }

  int backPort_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  Claims claims_;
  Play play_;
};

inline HostileFront::Claims pathEndsWith(std::string tail) {
  return [tail](const std::string& path) { return path.ends_with(tail); };
}
inline HostileFront::Claims everyPath() {
  return [](const std::string&) { return true; };
}

}  // namespace faultworld
