/*
 * Chains two RSSManager fetches of one address and turns their outcome into a single event. The
 * constructor starts the probe, whose listener starts the data pass; both passes report through
 * finish.
 */
#include "utils/RssDataCompiler.h"

#include "cevent/XMLEvent.h"

namespace qwd {

RssDataCompiler::RssDataCompiler(std::string address) : address_(std::move(address)) {
  probe_ = std::make_unique<RSSManager>(address_);
  probeDone_ = probe_->addEventListener(XMLEvent::LOAD_COMPLETE, [this](platform::Event&) { startDataPass(); });
  probeOffline_ = probe_->addEventListener(XMLEvent::OFFLINE, [this](platform::Event&) {
    probeDone_.reset();
    probeOffline_.reset();
    fail(kOffline);
  });
  probe_->reflesh();
}

// Runs inside the probe's own dispatch, so it drops the subscriptions but keeps probe_: destroying
// it here would destroy the dispatcher that is still sending.
void RssDataCompiler::startDataPass() {
  // The probe's items are not used; it only showed that the feed can be read.
  probeDone_.reset();
  probeOffline_.reset();
  data_ = std::make_unique<RSSManager>(address_);
  dataListeners_[0] = data_->addEventListener(XMLEvent::LOAD_COMPLETE, [this](platform::Event&) {
    feed_ = data_->feed();
    finish(LOAD_COMPLETE, feed_.toValue());
  });
  dataListeners_[1] = data_->addEventListener(XMLEvent::LOAD_ERROR, [this](platform::Event&) { fail(kLoadError); });
  // Going offline between the passes shows the load caption; kOffline is for the probe alone.
  dataListeners_[2] = data_->addEventListener(XMLEvent::OFFLINE, [this](platform::Event&) { fail(kLoadError); });
  dataListeners_[3] = data_->addEventListener(XMLEvent::READ_ERROR, [this](platform::Event&) { fail(kReadError); });
  dataListeners_[4] = data_->addEventListener(XMLEvent::TIME_OUT, [this](platform::Event&) { fail(kTimeOut); });
  data_->reflesh();
}

void RssDataCompiler::fail(const char* caption) { finish(LOAD_ERROR, platform::Record{{"title", caption}}); }

void RssDataCompiler::finish(const char* type, platform::Value data) {
  // Dropped before the event goes out, so nothing the data manager sends later can lead to a
  // second one.
  for (auto& l : dataListeners_) l.reset();
  XMLEvent event(type, false, false, std::move(data));
  dispatchEvent(event);
}

}  // namespace qwd
