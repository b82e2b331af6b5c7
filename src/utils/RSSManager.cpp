#include "utils/RSSManager.h"

#include "cevent/XMLEvent.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "utils/FeedReader.h"

namespace qwd {

namespace {

// The time in ms, raised past the value given before, so that two managers
// made within one millisecond (the probe and the data pass) still differ.
int64_t cacheBusterValue() {
  static int64_t last = 0;
  const int64_t now = platform::EventLoop::current().clock().wallMs();
  last = now > last ? now : last + 1;
  return last;
}

}  // namespace

RSSManager::RSSManager(const std::string& address)
    : url_(address + (address.find('?') == std::string::npos ? "?" : "&") + "rnd=" +
           std::to_string(cacheBusterValue())) {}

void RSSManager::reflesh() {
  loader_.reset();
  XMLLoader::Handlers handlers;
  handlers.callback = [this](const platform::HttpResponse& reply) { onLoaded(reply); };
  handlers.ioeCallback = [this](const platform::Error&) { send(XMLEvent::LOAD_ERROR); };
  handlers.timeOutCallback = [this] { send(XMLEvent::TIME_OUT); };
  handlers.offlineCallback = [this](const platform::Error&) { send(XMLEvent::OFFLINE); };
  loader_ = XMLLoader::load(url_, std::move(handlers));
}

void RSSManager::onLoaded(const platform::HttpResponse& reply) {
  try {
    feed_ = FeedReader::read(reply.body, platform::EventLoop::current().clock().wallMs());
  } catch (const platform::Error& e) {
    platform::logLine(platform::printableText(std::string("news feed unreadable: ") + e.what()));
    // An error status whose body is no feed is an error page: the fetch failed.
    send(reply.ok() ? XMLEvent::READ_ERROR : XMLEvent::LOAD_ERROR);
    return;
  }
  send(XMLEvent::LOAD_COMPLETE, feed_.toValue());
}

void RSSManager::send(const char* type, platform::Value data) {
  XMLEvent event(type, false, false, std::move(data));
  dispatchEvent(event);
}

}  // namespace qwd
