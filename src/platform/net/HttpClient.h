#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Promise.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

// The HTTP client: libcurl's multi interface driven by the event loop, of
// which it is an I/O source. It keeps the cookies that servers set, for the
// whole run, in one jar per origin (scheme, host and port): a cookie set by
// one server goes only to that server, never to another port or host. It
// follows a few redirects over http and https only (unless a request asks
// for none), and always verifies the TLS peer and host name.
//
// Every reply that arrives whole fulfils its request, whatever its status;
// a transport failure (connection, TLS, a reply cut short), a reply larger
// than its bound, a reply that moves too slowly, or the time-out of the
// request rejects it. The outcome is delivered as a macrotask of the loop on
// a later turn, never inside `start`.
class HttpClient final : public IoSource {
 public:
  // Bounds of the transport itself, beyond a request's own time-out (real time).
  struct Options {
    int64_t connectTimeoutMs = 15000;
    // A transfer that moves no byte for this long fails.
    int64_t stallTimeoutMs = 60000;
    int maxRedirects = 5;
    // The bound of a reply body for a request that names none.
    int64_t maxBodyBytes = 64LL * 1024 * 1024;
    // A reply that has started and then stays below `minBytesPerSecond`
    // for `slowStretchMs` (real time, whole seconds) fails as a time-out
    // (kTooSlow). 0 in either: only a transfer that moves nothing for
    // `stallTimeoutMs` fails.
    int64_t minBytesPerSecond = 512;
    int64_t slowStretchMs = 30000;
  };

  // The message of the rejection when a request's time-out runs out.
  static constexpr const char* kTimedOut = "HTTP request timed out";
  // The message of the rejection of a cancelled request.
  static constexpr const char* kCancelled = "HTTP request cancelled";
  // The message of the rejection of a reply below the minimum rate.
  static constexpr const char* kTooSlow = "HTTP reply too slow";
  // True for the rejection of a request whose time-out ran out or whose
  // reply moved too slowly; every other rejection but a cancel and a reply
  // too large is a transport failure.
  static bool isTimeout(const Error& e);
  // True for the rejection of a reply larger than its bound; its message
  // names the address (without user name, password or query) and the bound.
  static bool isTooLarge(const Error& e);

  explicit HttpClient(EventLoop& loop);
  HttpClient(EventLoop& loop, Options options);
  // Drops every transfer still in flight; their promises never settle.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client made current on this thread by a `Scope`. Throws
  // platform::Error when there is none.
  static HttpClient& current();
  class Scope {
   public:
    explicit Scope(HttpClient& client);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    HttpClient* previous_;
  };

  using CallId = uint64_t;
  struct Call {
    CallId id;
    Promise<HttpResponse> response;
  };

  // Starts a request. A request that cannot even be set up (a malformed
  // address, an unsupported scheme) is rejected as a transport failure too.
  Call start(HttpRequest request);
  Promise<HttpResponse> send(HttpRequest request) { return start(std::move(request)).response; }
  // `send` through the current client; without one the request is rejected
  // as a transport failure.
  static Promise<HttpResponse> sendWithCurrent(HttpRequest request);

  // Stops a request still in flight: it is rejected with kCancelled and
  // whatever the server still sends is dropped. Unknown ids are ignored.
  void cancel(CallId id);

  size_t inFlight() const { return transfers_.size(); }

  bool busy() const override { return !transfers_.empty(); }
  void poll(int64_t maxWaitMs) override;

 private:
  struct Transfer;
  struct CurlHandles;

  void finishDone();
  void failLater(const Deferred<HttpResponse>& done, Error error);
  // Starts the idle check of `t`, due in `delayMs`.
  void armIdle(Transfer& t, int64_t delayMs);
  // Lets curl take in what has arrived, so that a check judges the latest
  // bytes; finished transfers leave `transfers_`.
  void drain();
  std::unique_ptr<Transfer> take(CallId id);
  void keepCookiesOf(Transfer& t);
  // Rejects `t` as a time-out with `message` (it has left `transfers_`).
  void failTimedOut(std::unique_ptr<Transfer> t, const char* message);

  EventLoop& loop_;
  Options options_;
  std::unique_ptr<CurlHandles> curl_;
  std::map<CallId, std::unique_ptr<Transfer>> transfers_;
  CallId nextId_ = 1;
  Subscription registration_;
};

}  // namespace platform
