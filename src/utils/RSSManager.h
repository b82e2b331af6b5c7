#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "utils/RssFeed.h"
#include "utils/XMLLoader.h"

namespace qwd {

// Fetches one news feed and reads it. Each `reflesh` ends, on a later turn,
// with exactly one XMLEvent: "load_complete" (data: the feed record; a
// feed that comes with any status counts), "read_error" (the body came with
// a 2xx status but is no feed), "load_error" (the fetch failed while online:
// a non-2xx status with no body, or with one that is no feed), "time_out" (no answer
// within XMLLoader::timeOut) or "offline". Destroying the manager ends its
// fetch without an event.
class RSSManager : public platform::EventDispatcher {
 public:
  // Keeps `address` with a cache-buster added to its query ("rnd=" and the
  // current time in ms), fixed for this manager and different from that of
  // every manager made before it.
  explicit RSSManager(const std::string& address);

  // Starts one fetch, ending any fetch still under way without an event.
  void reflesh();

  // The address fetched, with its cache-buster.
  const std::string& url() const { return url_; }
  // The feed of the latest "load_complete" (empty before).
  const RssFeed& feed() const { return feed_; }

 private:
  void onLoaded(const platform::HttpResponse& reply);
  void send(const char* type, platform::Value data = {});

  std::string url_;
  RssFeed feed_;
  std::unique_ptr<XMLLoader> loader_;
};

}  // namespace qwd
