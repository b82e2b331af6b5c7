#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Timer.h"
#include "platform/net/HttpClient.h"

namespace qwd {

// One fetch of a document as bytes, with a time-out and offline detection.
//
// Exactly one handler runs, on a later turn of the event loop, never inside
// `load`: `callback` with a reply of a 2xx status, or of any other status
// that carries a body; `offlineCallback` when no reply came at all (the
// network is unreachable); `ioeCallback` for every other failure, an empty
// reply of a non-2xx status among them (and for a failure with no offline
// handler); `timeOutCallback` after `timeOut` ms without an answer.
// A handler that is not given is not called. Destroying the loader cancels
// the fetch and its timer: nothing runs after that.
class XMLLoader {
 public:
  static constexpr int64_t timeOut = 120000;

  struct Handlers {
    std::function<void(const platform::HttpResponse&)> callback;
    std::function<void(const platform::Error&)> ioeCallback;
    std::function<void()> timeOutCallback;
    std::function<void(const platform::Error&)> offlineCallback;
  };

  // Starts fetching `url` through the current HTTP client.
  static std::unique_ptr<XMLLoader> load(const std::string& url, Handlers handlers);
  // The same fetch with "cash=" and the current time in milliseconds added
  // to the query.
  static std::unique_ptr<XMLLoader> loadNonCash(const std::string& url, Handlers handlers);

  ~XMLLoader();
  XMLLoader(const XMLLoader&) = delete;
  XMLLoader& operator=(const XMLLoader&) = delete;

  bool offline() const { return offline_; }
  bool finished() const { return finished_; }

 private:
  explicit XMLLoader(Handlers handlers);
  void start(const std::string& url);
  void onReply(const platform::HttpResponse& reply);
  void onFailure(const platform::Error& error);
  void onTimeOut();
  // Marks the fetch finished and takes the handlers, so that a handler may
  // destroy this loader.
  Handlers finish();

  Handlers handlers_;
  bool offline_ = false;
  bool finished_ = false;
  platform::HttpClient* client_ = nullptr;
  platform::HttpClient::CallId call_ = 0;
  platform::Timer timer_{timeOut, 1};
  platform::Lifetime lifetime_;
};

}  // namespace qwd
