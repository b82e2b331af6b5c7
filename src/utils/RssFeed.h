#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace qwd {

// One entry of a news feed as the ticker uses it.
struct RssItem {
  std::string title;
  std::string link;
  // The moment the feed was read (not the entry's own date), in ms since 1970 UTC.
  int64_t time = 0;
  // The entry's image address and content, where the feed gives them.
  std::string img;
  std::string CDATA;
  // The feed's title, set by the ticker on the items it takes.
  std::string nodeTitle;

  // {title, link, date, time, img, CDATA, nodeTitle}.
  platform::Value toValue() const;
};

// A feed that was read: its title and its entries in feed order.
struct RssFeed {
  std::string title;
  std::vector<RssItem> node;

  // {title, node: the item records}.
  platform::Value toValue() const;
};

}  // namespace qwd
