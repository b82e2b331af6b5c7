#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One HTTP request as the HTTP client sends it.
struct HttpRequest {
  enum class Method { Get, Post, Put, Delete };

  Method method = Method::Get;
  std::string url{};
  // Sent in this order. A header with an empty value is sent as "Name:" with
  // nothing after it.
  std::vector<std::pair<std::string, std::string>> headers{};
  // The body (text or bytes). Absent: the request carries no body at all.
  std::optional<std::string> body{};
  // Sends an empty "Cookie" header and none of the kept cookies; the cookies
  // that the reply sets are kept all the same.
  bool withoutCookies = false;
  // Asks every cache on the way to pass the request through and keep nothing.
  bool noCache = false;
  // Fails the request when no reply has arrived this many milliseconds of
  // the event loop's clock after it was started; 0 sets no time-out.
  int64_t timeoutMs = 0;
  // Fails the request when no byte of the reply has arrived for this many
  // milliseconds of the event loop's clock (counted from the start, then
  // from the latest byte): a slow reply that keeps moving completes. 0 sets
  // no such time-out. Fails like `timeoutMs`.
  int64_t idleTimeoutMs = 0;
  // The largest reply body taken, in bytes: a reply that declares or sends
  // more fails (see HttpClient::isTooLarge) and nothing of it is kept.
  // 0: the client's own bound (HttpClient::Options::maxBodyBytes).
  int64_t maxBodyBytes = 0;
  // Whether a redirect is followed (a few, over http and https). Without,
  // the redirect itself is the reply, its status and all.
  bool followRedirects = true;
};

}  // namespace platform
