/*
 * Stateless helpers that turn card data into display text and library symbol names, and put small
 * sprites into a page's display tree. Most work from their arguments alone; the job lookup also
 * reads the master data and the hour reads the running loop's clock.
 */
#include "view/under/items/itemsKit.h"

#include "platform/core/EventLoop.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Value.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "models/statics/Job.h"
#include "utils/countText.h"

namespace qwd::itemsKit {

cardImgSource sourceOf(const CardObject& card) { return cardImgSource::fromCardObject(card); }

// Mouse input is off for the holder and its children, so a picture put in it takes no tap meant
// for the button around it.
std::shared_ptr<platform::DisplayObjectContainer> holderIn(platform::DisplayObjectContainer& into) {
  auto holder = std::make_shared<platform::Sprite>();
  holder->setMouseEnabled(false);
  holder->setMouseChildren(false);
  into.addChild(holder);
  return holder;
}

void flagOn(platform::DisplayObjectContainer& row, const char* symbol, double x, double y) {
  auto flag = platform::Library::instance().create(symbol);
  flag->setName(symbol);
  flag->setMouseEnabled(false);
  flag->setPosition(x, y);
  row.addChild(flag);
}

// Zero and negative levels give "", while 12 gives "lv:12".
std::string levelText(double level) { return level > 0 ? "lv:" + countText(level, Rounding::None) : ""; }

// The red tag closes before the slash, so at 10 of 10 only the first number turns red. A level
// above the maximum is red too.
std::string levelOfMax(double level, double max) {
  const std::string lv = countText(level, Rounding::None);
  return (level >= max ? "<font color='#FF0000'>" + lv + "</font>" : lv) + "/" + countText(max, Rounding::None);
}

// Wind is tested first because its symbol breaks the "mark_" plus element pattern.
std::string markOf(const std::string& element) {
  if (element == "wind") return "mark_window";
  static const std::string_view known[] = {"fire", "water", "earth", "light", "dark"};
  for (auto k : known)
    if (element == k) return "mark_" + element;
  return "mark_none";
}

// An element missing from the table comes back unchanged.
std::string elementName(const std::string& element) {
  static const std::pair<std::string_view, std::string_view> names[] = {
      {"fire", "火"}, {"water", "水"}, {"earth", "土"}, {"wind", "風"}, {"light", "光"}, {"dark", "闇"}, {"none", "無"}};
  for (const auto& [k, v] : names)
    if (element == k) return std::string(v);
  return element;
}

std::string jobName(const std::string& jobSID) {
  const auto row = Job::findOneBySID(jobSID);
  return row ? row->name.str() : jobSID;
}

int localHour() {
  const auto wall = platform::EventLoop::current().clock().wallMs();
  return platform::localCalendar(platform::Date{wall}).tm_hour;
}

}  // namespace qwd::itemsKit
