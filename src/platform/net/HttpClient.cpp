#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

namespace platform {

namespace {

thread_local HttpClient* tCurrent = nullptr;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;


Error transportError(const std::string& what) {
  return Error("HTTP transport failed: " + what, Record{{"kind", "transport"}});
}

}  // namespace

struct HttpClient::CurlHandles {
  CURLM* multi = nullptr;
  CURLSH* share = nullptr;
  // Attached to the share; only used to add cookies to the kept ones.
  EasyPtr cookieJar;

  CurlHandles() {
    initCurlOnce();
    multi = curl_multi_init();
    share = curl_share_init();
    if (!multi || !share) throw Error("HTTP client could not be created");
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    cookieJar.reset(curl_easy_init());
    if (!cookieJar) throw Error("HTTP client could not be created");
    curl_easy_setopt(cookieJar.get(), CURLOPT_SHARE, share);
    curl_easy_setopt(cookieJar.get(), CURLOPT_COOKIEFILE, "");
  }
  ~CurlHandles() {
    cookieJar.reset();
    if (multi) curl_multi_cleanup(multi);
    if (share) curl_share_cleanup(share);
  }
  CurlHandles(const CurlHandles&) = delete;
  CurlHandles& operator=(const CurlHandles&) = delete;
};

struct HttpClient::Transfer {
  CallId id = 0;
  Deferred<HttpResponse> done;
  EasyPtr easy;
  SlistPtr headers;
  std::string requestBody;
  std::string responseBody;
  bool withoutCookies = false;
  bool attached = false;
  TimerId timer = 0;
  // The idle time-out: its timer, its length, and the loop time of the
  // latest byte of the reply.
  TimerId idleTimer = 0;
  int64_t idleMs = 0;
  int64_t lastByteMs = 0;
  EventLoop* loop = nullptr;

  static size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->responseBody.append(data, size * count);
    if (t->idleMs > 0) t->lastByteMs = t->loop->nowMs();
    return size * count;
  }
};

bool HttpClient::isTimeout(const Error& e) { return e.detail()["kind"] == Value("timeout"); }

HttpClient::HttpClient(EventLoop& loop) : HttpClient(loop, Options{}) {}

HttpClient::HttpClient(EventLoop& loop, Options options)
    : loop_(loop), options_(options), curl_(std::make_unique<CurlHandles>()) {
  registration_ = loop_.addIoSource(*this);
}

HttpClient::~HttpClient() {
  registration_.reset();
  for (auto& [id, t] : transfers_) {
    if (t->timer) loop_.clearTimer(t->timer);
    if (t->idleTimer) loop_.clearTimer(t->idleTimer);
    if (t->attached) curl_multi_remove_handle(curl_->multi, t->easy.get());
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
  Call call{t->id, t->done.promise()};

  t->easy.reset(curl_easy_init());
  if (!t->easy) {
    failLater(t->done, transportError("no transfer handle"));
    return call;
  }
  CURL* h = t->easy.get();
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
  // Peer verification is part of the client's contract, not an option.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<int64_t>(1, options_.stallTimeoutMs / 1000)));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::appendBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, t.get());
  t->loop = &loop_;
  curl_easy_setopt(h, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(t->id)));
  // The cookie engine: shared by every request, except that a request sent
  // without cookies starts from an empty jar of its own (see keepCookiesOf).
  curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
  if (!request.withoutCookies) curl_easy_setopt(h, CURLOPT_SHARE, curl_->share);

  switch (request.method) {
    case HttpRequest::Method::Get:
      curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
      break;
    case HttpRequest::Method::Post:
      curl_easy_setopt(h, CURLOPT_POST, 1L);
      break;
    case HttpRequest::Method::Put:
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpRequest::Method::Delete:
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }
  const bool sendsBody = request.body.has_value() || request.method == HttpRequest::Method::Post;
  if (sendsBody) {
    t->requestBody = request.body.value_or(std::string());
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, t->requestBody.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
  }

  bool hasContentType = false;
  curl_slist* list = nullptr;
  auto add = [&](const std::string& line) {
    curl_slist* next = curl_slist_append(list, line.c_str());
    if (next) list = next;
  };
  for (const auto& [name, value] : request.headers) {
    if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
      curl_slist_free_all(list);
      failLater(t->done, transportError("malformed header"));
      return call;
    }
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "content-type") hasContentType = true;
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
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, t->headers.get());

  if (curl_multi_add_handle(curl_->multi, h) != CURLM_OK) {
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

void HttpClient::armIdle(Transfer& t, int64_t delayMs) {
  const CallId id = t.id;
  t.idleTimer = loop_.setTimeout(delayMs, [this, id] {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Transfer& tr = *it->second;
    tr.idleTimer = 0;
    const int64_t quiet = loop_.nowMs() - tr.lastByteMs;
    if (quiet < tr.idleMs) {
      armIdle(tr, tr.idleMs - quiet);
      return;
    }
    if (auto done = take(id)) done->done.reject(Error(kTimedOut, Record{{"kind", "timeout"}}));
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
    curl_multi_remove_handle(curl_->multi, t->easy.get());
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
  int running = 0;
  curl_multi_perform(curl_->multi, &running);
  finishDone();
  if (transfers_.empty() || maxWaitMs <= 0) return;
  curl_multi_poll(curl_->multi, nullptr, 0, static_cast<int>(std::min<int64_t>(maxWaitMs, 1000)), nullptr);
  curl_multi_perform(curl_->multi, &running);
  finishDone();
}

void HttpClient::keepCookiesOf(Transfer& t) {
  curl_slist* cookies = nullptr;
  if (curl_easy_getinfo(t.easy.get(), CURLINFO_COOKIELIST, &cookies) != CURLE_OK || !cookies) return;
  SlistPtr owned(cookies);
  for (curl_slist* c = cookies; c; c = c->next) {
    curl_easy_setopt(curl_->cookieJar.get(), CURLOPT_COOKIELIST, c->data);
  }
}

void HttpClient::finishDone() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(curl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    const CURLcode code = msg->data.result;
    auto t = take(static_cast<CallId>(reinterpret_cast<uintptr_t>(priv)));
    if (!t) continue;
    if (t->withoutCookies) keepCookiesOf(*t);
    if (code != CURLE_OK) {
      Error e = transportError(curl_easy_strerror(code));
      loop_.post([d = t->done, e = std::move(e)] { d.reject(e); });
      continue;
    }
    HttpResponse response;
    curl_easy_getinfo(t->easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    const char* type = nullptr;
    if (curl_easy_getinfo(t->easy.get(), CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
    response.body = std::move(t->responseBody);
    loop_.post([d = t->done, r = std::move(response)]() mutable { d.resolve(std::move(r)); });
  }
}


}  // namespace platform
