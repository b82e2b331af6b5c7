/*
 * Turns a feed and its entries into platform records, the form in which a feed travels as event
 * data.
 */
#include "utils/RssFeed.h"

namespace qwd {

platform::Value RssItem::toValue() const {
  // "date" and "time" carry the same moment, as a Date and as a number; a double holds whole
  // milliseconds exactly up to 2^53.
  return platform::Record{{"title", title},
                          {"link", link},
                          {"date", platform::Date{time}},
                          {"time", static_cast<double>(time)},
                          {"img", img},
                          {"CDATA", CDATA},
                          {"nodeTitle", nodeTitle}};
}

platform::Value RssFeed::toValue() const {
  platform::Value::List items;
  items.reserve(node.size());
  for (const auto& item : node) items.push_back(item.toValue());
  return platform::Record{{"title", title}, {"node", std::move(items)}};
}

}  // namespace qwd
