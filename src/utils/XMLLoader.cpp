#include "utils/XMLLoader.h"

#include "models/io/TransferBounds.h"
#include "platform/core/EventLoop.h"

namespace qwd {

std::unique_ptr<XMLLoader> XMLLoader::load(const std::string& url, Handlers handlers) {
  std::unique_ptr<XMLLoader> loader(new XMLLoader(std::move(handlers)));
  loader->start(url);
  return loader;
}

std::unique_ptr<XMLLoader> XMLLoader::loadNonCash(const std::string& url, Handlers handlers) {
  const int64_t now = platform::EventLoop::current().clock().wallMs();
  return load(url + (url.find('?') == std::string::npos ? "?" : "&") + "cash=" + std::to_string(now),
              std::move(handlers));
}

XMLLoader::XMLLoader(Handlers handlers) : handlers_(std::move(handlers)) {
  timer_.onTick([this](int) { onTimeOut(); });
}

XMLLoader::~XMLLoader() {
  lifetime_.end();
  if (client_ && !finished_) client_->cancel(call_);
}

void XMLLoader::start(const std::string& url) {
  offline_ = false;
  platform::HttpRequest request;
  request.url = url;
  request.maxBodyBytes = TransferBounds::kNewsFeed;
  platform::Promise<platform::HttpResponse> reply;
  try {
    client_ = &platform::HttpClient::current();
    auto call = client_->start(std::move(request));
    call_ = call.id;
    reply = call.response;
  } catch (const platform::Error& e) {
    // No client: the device has no network, which is reported like any
    // other unreachable network, on a later turn.
    client_ = nullptr;
    reply = platform::Promise<platform::HttpResponse>::rejected(e);
  }
  timer_.start();
  reply.then(lifetime_.guard([this](const platform::HttpResponse& r) { onReply(r); }),
             lifetime_.guard([this](const platform::Error& e) { onFailure(e); }));
}

XMLLoader::Handlers XMLLoader::finish() {
  finished_ = true;
  timer_.stop();
  lifetime_.end();
  return std::move(handlers_);
}

void XMLLoader::onReply(const platform::HttpResponse& reply) {
  if (finished_) return;
  offline_ = reply.status <= 0;
  Handlers h = finish();
  // The status is not examined further: a body that arrives is the
  // document, and its reader judges it.
  if (reply.ok() || (!offline_ && !reply.body.empty())) {
    if (h.callback) h.callback(reply);
    return;
  }
  platform::Error error("HTTP status " + std::to_string(reply.status));
  if (offline_ && h.offlineCallback) h.offlineCallback(error);
  else if (h.ioeCallback) h.ioeCallback(error);
}

void XMLLoader::onFailure(const platform::Error& error) {
  if (finished_) return;
  // The transport failed before any status arrived: the network is out of reach.
  offline_ = true;
  Handlers h = finish();
  if (h.offlineCallback) h.offlineCallback(error);
  else if (h.ioeCallback) h.ioeCallback(error);
}

void XMLLoader::onTimeOut() {
  if (finished_) return;
  if (client_) client_->cancel(call_);
  Handlers h = finish();
  if (h.timeOutCallback) h.timeOutCallback();
}

}  // namespace qwd
