#include "platform/net/HttpClient.h"

#include "platform/net/CurlLibrary.h"
#include "platform/net/UrlEncoding.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

namespace platform {

namespace {

thread_local HttpClient* tCurrent = nullptr;

// Only where the handles exist, which load the library first.
const CurlLibrary::Functions& curl() { return *CurlLibrary::get(); }

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl().global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* h) const { curl().easy_cleanup(h); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl().slist_free_all(l); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;


Error transportError(const std::string& what) {
  return Error("HTTP transport failed: " + what, Record{{"kind", "transport"}});
}

Error tooLargeError(const std::string& url, int64_t bound) {
  return Error("HTTP reply from " + UrlEncoding::forLog(url) + " is larger than " + std::to_string(bound) + " bytes",
               Record{{"kind", "tooLarge"}});
}

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "scheme://host:port" of `url` (the port made explicit), or empty when the
// address does not read.
std::string originOf(const std::string& url) {
  CURLU* u = curl().url();
  if (!u) return {};
  std::string origin;
  if (curl().url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl().url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl().url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl().url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
      origin = lowered(scheme) + "://" + lowered(host) + ":" + port;
    curl().free(scheme);
    curl().free(host);
    curl().free(port);
  }
  curl().url_cleanup(u);
  return origin;
}

// The cookies kept for one origin: a curl share of cookie data, and a
// handle attached to it that only adds cookies to the kept ones.
struct CookieJar {
  CURLSH* share = nullptr;
  EasyPtr adder;

  CookieJar() {
    share = curl().share_init();
    if (!share) throw Error("HTTP client could not keep cookies");
    curl().share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    adder.reset(curl().easy_init());
    if (!adder) {
      curl().share_cleanup(share);
      throw Error("HTTP client could not keep cookies");
    }
    curl().easy_setopt(adder.get(), CURLOPT_SHARE, share);
    curl().easy_setopt(adder.get(), CURLOPT_COOKIEFILE, "");
  }
  ~CookieJar() {
    adder.reset();
    curl().share_cleanup(share);
  }
  CookieJar(const CookieJar&) = delete;
  CookieJar& operator=(const CookieJar&) = delete;
};

}  // namespace

struct HttpClient::CurlHandles {
  CURLM* multi = nullptr;
  // By origin; a jar lives as long as the client, after every transfer
  // that used it.
  std::map<std::string, std::unique_ptr<CookieJar>> jars;

  CurlHandles() {
    std::string error;
    if (!CurlLibrary::get(&error)) throw Error("HTTP client has no transport: " + error);
    initCurlOnce();
    multi = curl().multi_init();
    if (!multi) throw Error("HTTP client could not be created");
  }
  ~CurlHandles() {
    jars.clear();
    if (multi) curl().multi_cleanup(multi);
  }
  CurlHandles(const CurlHandles&) = delete;
  CurlHandles& operator=(const CurlHandles&) = delete;

  CookieJar& jarFor(const std::string& origin) {
    auto& jar = jars[origin];
    if (!jar) jar = std::make_unique<CookieJar>();
    return *jar;
  }
};

struct HttpClient::Transfer {
  CallId id = 0;
  Deferred<HttpResponse> done;
  EasyPtr easy;
  SlistPtr headers;
  std::string url;
  std::string requestBody;
  std::string responseBody;
  // The jar of the request's origin; null for a request without cookies,
  // whose reply's cookies are added to `keepIn` at its end.
  CookieJar* keepIn = nullptr;
  bool withoutCookies = false;
  bool attached = false;
  TimerId timer = 0;
  // The idle time-out: its timer, its length, and the loop time of the
  // latest byte of the reply.
  TimerId idleTimer = 0;
  int64_t idleMs = 0;
  int64_t lastByteMs = 0;
  // The bound of the body, and whether the reply went past it.
  int64_t maxBodyBytes = 0;
  bool tooLarge = false;
  // Whether any byte of the body has arrived.
  bool anyByte = false;
  EventLoop* loop = nullptr;

  static size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (static_cast<int64_t>(t->responseBody.size() + n) > t->maxBodyBytes) {
      t->tooLarge = true;
      t->responseBody.clear();
      return CURL_WRITEFUNC_ERROR;
    }
    t->responseBody.append(data, n);
    if (t->idleMs > 0) t->lastByteMs = t->loop->nowMs();
    t->anyByte = true;
    return n;
  }
};

bool HttpClient::isTimeout(const Error& e) { return e.detail()["kind"] == Value("timeout"); }
bool HttpClient::isTooLarge(const Error& e) { return e.detail()["kind"] == Value("tooLarge"); }

HttpClient::HttpClient(EventLoop& loop) : HttpClient(loop, Options{}) {}

HttpClient::HttpClient(EventLoop& loop, Options options)
    : loop_(loop), options_(options) {
  registration_ = loop_.addIoSource(*this);
}

HttpClient::~HttpClient() {
  registration_.reset();
  for (auto& [id, t] : transfers_) {
    if (t->timer) loop_.clearTimer(t->timer);
    if (t->idleTimer) loop_.clearTimer(t->idleTimer);
    if (t->attached) curl().multi_remove_handle(curl_->multi, t->easy.get());
  }
  transfers_.clear();
}

HttpClient& HttpClient::current() {
  if (!tCurrent) throw Error("no HTTP client is current on this thread");
  return *tCurrent;
}

Promise<HttpResponse> HttpClient::sendWithCurrent(HttpRequest request) {
  if (!tCurrent) return Promise<HttpResponse>::rejected(transportError("no HTTP client is current"));
  return tCurrent->send(std::move(request));
}

HttpClient::Scope::Scope(HttpClient& client) : previous_(tCurrent) { tCurrent = &client; }
HttpClient::Scope::~Scope() { tCurrent = previous_; }

HttpClient::Call HttpClient::start(HttpRequest request) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->withoutCookies = request.withoutCookies;
  t->url = request.url;
  t->maxBodyBytes = request.maxBodyBytes > 0 ? request.maxBodyBytes : options_.maxBodyBytes;
  Call call{t->id, t->done.promise()};

  // The handles (and the library) come with the first request.
  if (!curl_) {
    try {
      curl_ = std::make_unique<CurlHandles>();
    } catch (const Error& e) {
      failLater(t->done, transportError(e.message()));
      return call;
    }
  }
  t->easy.reset(curl().easy_init());
  if (!t->easy) {
    failLater(t->done, transportError("no transfer handle"));
    return call;
  }
  CURL* h = t->easy.get();
  curl().easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl().easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
  // Peer verification is part of the client's contract, not an option.
  curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
  // curl's own speed check, on real time: below the minimum rate for the
  // stretch (or, without one, no byte for the stall time) fails.
  const bool rated = options_.minBytesPerSecond > 0 && options_.slowStretchMs > 0;
  const int64_t stretchMs = rated ? options_.slowStretchMs : options_.stallTimeoutMs;
  curl().easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(rated ? options_.minBytesPerSecond : 1));
  curl().easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<int64_t>(1, (stretchMs + 999) / 1000)));
  // A declared length past the bound fails before any byte is taken.
  curl().easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBodyBytes));
  curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::appendBody);
  curl().easy_setopt(h, CURLOPT_WRITEDATA, t.get());
  t->loop = &loop_;
  curl().easy_setopt(h, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(t->id)));
  // The cookie engine: the jar of the request's origin, except that a
  // request sent without cookies starts from an empty jar of its own (see
  // keepCookiesOf). An address whose origin does not read gets no jar.
  curl().easy_setopt(h, CURLOPT_COOKIEFILE, "");
  if (const std::string origin = originOf(request.url); !origin.empty()) {
    try {
      CookieJar& jar = curl_->jarFor(origin);
      if (request.withoutCookies) t->keepIn = &jar;
      else curl().easy_setopt(h, CURLOPT_SHARE, jar.share);
    } catch (const Error& e) {
      failLater(t->done, transportError(e.message()));
      return call;
    }
  }

  switch (request.method) {
    case HttpRequest::Method::Get:
      curl().easy_setopt(h, CURLOPT_HTTPGET, 1L);
      break;
    case HttpRequest::Method::Post:
      curl().easy_setopt(h, CURLOPT_POST, 1L);
      break;
    case HttpRequest::Method::Put:
      curl().easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpRequest::Method::Delete:
      curl().easy_setopt(h, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }
  const bool sendsBody = request.body.has_value() || request.method == HttpRequest::Method::Post;
  if (sendsBody) {
    t->requestBody = request.body.value_or(std::string());
    curl().easy_setopt(h, CURLOPT_POSTFIELDS, t->requestBody.data());
    curl().easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
  }

  bool hasContentType = false;
  curl_slist* list = nullptr;
  auto add = [&](const std::string& line) {
    curl_slist* next = curl().slist_append(list, line.c_str());
    if (next) list = next;
  };
  for (const auto& [name, value] : request.headers) {
    if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
      curl().slist_free_all(list);
      failLater(t->done, transportError("malformed header"));
      return call;
    }
    if (lowered(name) == "content-type") hasContentType = true;
    // curl sends "Name;" as a header with an empty value.
    add(value.empty() ? name + ";" : name + ": " + value);
  }
  if (request.withoutCookies) add("Cookie;");
  if (request.noCache) {
    add("Cache-Control: no-cache, no-store");
    add("Pragma: no-cache");
  }
  // No form content type on a body that is not a form, and no waiting for
  // "100 Continue" before a large body.
  if (sendsBody && !hasContentType) add("Content-Type:");
  add("Expect:");
  t->headers.reset(list);
  curl().easy_setopt(h, CURLOPT_HTTPHEADER, t->headers.get());

  if (curl().multi_add_handle(curl_->multi, h) != CURLM_OK) {
    failLater(t->done, transportError("transfer could not be started"));
    return call;
  }
  t->attached = true;
  if (request.timeoutMs > 0) {
    const CallId id = t->id;
    t->timer = loop_.setTimeout(request.timeoutMs, [this, id] {
      if (auto done = take(id)) {
        done->timer = 0;
        done->done.reject(Error(kTimedOut, Record{{"kind", "timeout"}}));
      }
    });
  }
  if (request.idleTimeoutMs > 0) {
    t->idleMs = request.idleTimeoutMs;
    t->lastByteMs = loop_.nowMs();
    armIdle(*t, t->idleMs);
  }
  transfers_.emplace(t->id, std::move(t));
  return call;
}

void HttpClient::drain() {
  if (!curl_) return;
  int running = 0;
  curl().multi_perform(curl_->multi, &running);
  finishDone();
}

void HttpClient::failTimedOut(std::unique_ptr<Transfer> t, const char* message) {
  if (t) t->done.reject(Error(message, Record{{"kind", "timeout"}}));
}

void HttpClient::armIdle(Transfer& t, int64_t delayMs) {
  const CallId id = t.id;
  t.idleTimer = loop_.setTimeout(delayMs, [this, id] {
    if (auto it = transfers_.find(id); it != transfers_.end()) it->second->idleTimer = 0;
    // Bytes that arrived while the loop was busy count before the verdict.
    drain();
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Transfer& tr = *it->second;
    const int64_t quiet = loop_.nowMs() - tr.lastByteMs;
    if (quiet < tr.idleMs) {
      armIdle(tr, tr.idleMs - quiet);
      return;
    }
    failTimedOut(take(id), kTimedOut);
  });
}

void HttpClient::failLater(const Deferred<HttpResponse>& done, Error error) {
  loop_.post([done, e = std::move(error)] { done.reject(e); });
}

std::unique_ptr<HttpClient::Transfer> HttpClient::take(CallId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return nullptr;
  auto t = std::move(it->second);
  transfers_.erase(it);
  if (t->attached) {
    curl().multi_remove_handle(curl_->multi, t->easy.get());
    t->attached = false;
  }
  if (t->timer) {
    loop_.clearTimer(t->timer);
    t->timer = 0;
  }
  if (t->idleTimer) {
    loop_.clearTimer(t->idleTimer);
    t->idleTimer = 0;
  }
  return t;
}

void HttpClient::cancel(CallId id) {
  if (auto t = take(id)) t->done.reject(Error(kCancelled, Record{{"kind", "cancelled"}}));
}

void HttpClient::poll(int64_t maxWaitMs) {
  drain();
  if (transfers_.empty() || maxWaitMs <= 0) return;
  curl().multi_poll(curl_->multi, nullptr, 0, static_cast<int>(std::min<int64_t>(maxWaitMs, 1000)), nullptr);
  drain();
}

void HttpClient::keepCookiesOf(Transfer& t) {
  if (!t.keepIn) return;
  curl_slist* cookies = nullptr;
  if (curl().easy_getinfo(t.easy.get(), CURLINFO_COOKIELIST, &cookies) != CURLE_OK || !cookies) return;
  SlistPtr owned(cookies);
  for (curl_slist* c = cookies; c; c = c->next) {
    curl().easy_setopt(t.keepIn->adder.get(), CURLOPT_COOKIELIST, c->data);
  }
}

void HttpClient::finishDone() {
  int left = 0;
  while (CURLMsg* msg = curl().multi_info_read(curl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    const CURLcode code = msg->data.result;
    auto t = take(static_cast<CallId>(reinterpret_cast<uintptr_t>(priv)));
    if (!t) continue;
    if (t->withoutCookies) keepCookiesOf(*t);
    if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      Error e = tooLargeError(t->url, t->maxBodyBytes);
      loop_.post([d = t->done, e = std::move(e)] { d.reject(e); });
      continue;
    }
    // A reply that started and then slowed below the minimum rate.
    if (code == CURLE_OPERATION_TIMEDOUT && t->anyByte) {
      loop_.post([d = t->done] { d.reject(Error(kTooSlow, Record{{"kind", "timeout"}})); });
      continue;
    }
    if (code != CURLE_OK) {
      Error e = transportError(curl().easy_strerror(code));
      loop_.post([d = t->done, e = std::move(e)] { d.reject(e); });
      continue;
    }
    HttpResponse response;
    curl().easy_getinfo(t->easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    const char* type = nullptr;
    if (curl().easy_getinfo(t->easy.get(), CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
    response.body = std::move(t->responseBody);
    loop_.post([d = t->done, r = std::move(response)]() mutable { d.resolve(std::move(r)); });
  }
}


}  // namespace platform
