#pragma once

#include <memory>
#include <string>

#include "platform/core/Subscription.h"
#include "platform/display/EventDispatcher.h"
#include "utils/RSSManager.h"

namespace qwd {

// Fetches the news feed in two passes: a probe, then (once the probe has
// read a feed) the data pass, whose feed it hands on. It starts at
// construction and ends with at most one XMLEvent, on a later turn:
// "load_complete" (data: the data pass's feed record) or "load_error"
// (data: {title: the caption to show}). A probe that fails while online,
// times out or reads no feed ends with no event at all. Destroying it ends
// both passes without an event.
class RssDataCompiler : public platform::EventDispatcher {
 public:
  static constexpr const char* LOAD_COMPLETE = "load_complete";
  static constexpr const char* LOAD_ERROR = "load_error";
  static constexpr const char* kOffline = "ネットワーク接続エラー";
  static constexpr const char* kLoadError = "データ登録エラー";
  static constexpr const char* kReadError = "データ取得エラー";
  static constexpr const char* kTimeOut = "データタイムアウトエラー";

  explicit RssDataCompiler(std::string address);

  // The feed of the data pass, once "load_complete" has been sent.
  const RssFeed& feed() const { return feed_; }

 private:
  void startDataPass();
  void finish(const char* type, platform::Value data);
  void fail(const char* caption);

  std::string address_;
  std::unique_ptr<RSSManager> probe_, data_;
  platform::Subscription probeDone_, probeOffline_;
  platform::Subscription dataListeners_[5];
  RssFeed feed_;
};

}  // namespace qwd
