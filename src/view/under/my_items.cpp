/*
 * Fills the five-button card menu when the page opens and turns a tap into a page change.
 * openContents sets the labels, hangs the bonus-hours banner on the second button and decides
 * which count badges show; a tap reaches open, which picks the parameters and the page by button
 * number. That number, 0 to 4, ties together kButtons, paramsOf, kPageOf and counts, so all four
 * must keep the same order.
 */
#include "view/under/my_items.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/statics/Config.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Library.h"
#include "view/under/items/itemsKit.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
// A dot steps into a nested clip: btn4.c0.counter is the child counter of c0 inside btn4.
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},      {"btn0", ChildKind::Clip},       {"btn1", ChildKind::Clip},
                              {"btn2", ChildKind::Clip},       {"btn3", ChildKind::Clip},       {"btn4", ChildKind::Clip},
                              {"mt0", ChildKind::Text},        {"mt1", ChildKind::Text},        {"mt2", ChildKind::Text},
                              {"mt3", ChildKind::Text},        {"mt4", ChildKind::Text},        {"btn0.c0", ChildKind::Container},
                              {"btn1.c0", ChildKind::Container}, {"btn2.c0", ChildKind::Container}, {"btn3.c0", ChildKind::Container},
                              {"btn4.c0", ChildKind::Container}, {"btn4.c0.counter", ChildKind::Text}, {"sub0", ChildKind::Text},  {"sub1", ChildKind::Text},
                              {"sub2", ChildKind::Text},       {"sub3", ChildKind::Text},       {"sub4", ChildKind::Text}};
constexpr ChildUse kBanner[] = {{"excellent_time", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"myItems", kPage}, {"excellentTimeBanner", kBanner}};

// Where each button leads: the page and its parameters.
platform::Record paramsOf(int button) {
  using platform::Record;
  using platform::Value;
  switch (button) {
    // Without a player the party number falls back to 0, so the page change still goes through.
    case 0: return Record{{"party_num", Me::my ? Me::my->teamsOwned().main : 0.0}};
    case 1: return Record{{"select_item_type", "power"}, {"power_selected_list", Value::List{}}};
    case 2: return Record{{"select_item_type", "evo"}};
    case 3: return Record{{"select_item_type", "sell"}, {"sell_selected_list", Value::List{}}};
    default: return Record{{"select_item_type", "member"}, {"sell_selected_list", Value::List{}}};
  }
}
// Buttons 1, 2 and 3 share one page, which tells them apart by the select_item_type of paramsOf.
constexpr PageAddress kPageOf[] = {Pages::party_list, Pages::select_list, Pages::select_list, Pages::select_list,
                                   Pages::item_list};
}  // namespace

std::span<const SymbolUse> my_items::symbolUses() { return kUses; }

std::string my_items::bannerText() {
  return std::string(*Config::startOfBonusTime1()) + " - " + std::string(*Config::endOfBonusTime1()) + " / " +
         std::string(*Config::startOfBonusTime2()) + " - " + std::string(*Config::endOfBonusTime2());
}

bool my_items::bannerAt(int hour) { return Config::isBonusTime(hour); }

void my_items::openContents() {
  PageWiring::label(*clip_, "title", TITLE);
  if (bannerAt(itemsKit::localHour())) {
    auto banner = platform::Library::instance().createAs<platform::DisplayObjectContainer>("excellentTimeBanner");
    banner->setName("excellentTimeBanner");
    // The banner lies on btn1, so it takes no pointer input itself; otherwise it could catch taps
    // meant for the button.
    banner->setMouseEnabled(false);
    banner->setMouseChildren(false);
    banner->setPosition(270, 10);
    PageWiring::label(*banner, "excellent_time", bannerText());
    clip_->childAs<platform::DisplayObjectContainer>("btn1")->addChild(banner);
    banner_ = banner;
  }
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    PageWiring::label(*clip_, "mt" + n, kButtons[i].label);
    PageWiring::label(*clip_, "sub" + n, kButtons[i].caption);
    // i is captured by value, since the loop variable is gone by the time of a tap.
    PageWiring::button(scope_, *clip_, "btn" + n, [this, i] { open(i); });
  }
  // Only the card list counts something: the cards not yet viewed.
  const int counts[] = {0, 0, 0, 0, facade_ ? facade_->numOfNewMembers() : 0};
  for (int i = 0; i < 5; ++i) {
    auto badge = clip_->childAs<platform::DisplayObjectContainer>("btn" + std::to_string(i) + ".c0");
    badge->setMouseEnabled(false);
    badge->setMouseChildren(false);
    badge->setVisible(counts[i] > 0);
    // kPage declares a counter for btn4.c0 alone, so the text is touched only where the count is
    // above 0.
    if (counts[i] > 0) PageWiring::label(*badge, "counter", std::to_string(counts[i]));
  }
}

void my_items::open(int button) {
  // The parameters go in first, so that the next page finds them when it opens.
  TempStore::setParamsForNextPage(paramsOf(button));
  game_.autoPageChange(kPageOf[button], Transition::left);
}

void my_items::closeContents() {
  // There is a banner only if the page opened in a bonus hour; after the reset a second close does
  // nothing.
  if (banner_) banner_->removeFromParent();
  banner_.reset();
}

}  // namespace qwd
