/*
 * Turns presses on the six bottom tabs into page changes and keeps the badges in step with the
 * facade's counts. Counts flow one way: a player change or a finished mail count calls `update`,
 * which walks the badge table and hands each result to `setCounter`, which shows or hides the
 * clip. Subscriptions sit in one list, so clearing it cuts the menu off from presses and mail
 * counts together.
 */
#include "view/ui/under_menu_ui.h"

#include <functional>
#include <string>

#include "platform/display/TextField.h"
#include "utils/GameShell.h"
#include "models/MenuFacade.h"
#include "utils/countText.h"

namespace qwd {

namespace {

// Which count each badge shows, in the order the badges are set; tabs 0
// and 2 have none.
struct Badge {
  int tab;
  std::function<double(const MenuFacade&)> count;
};
// Tab 4 adds two counts, so 3 new friends and 2 new messages show 5. Tab 5 has a fixed count of 0,
// which makes `update` hide its badge.
const Badge kBadges[] = {
    {1, [](const MenuFacade& f) { return f.numOfNewMembers(); }},
    {3, [](const MenuFacade& f) { return f.numOfNewCards(); }},
    {5, [](const MenuFacade&) { return 0.0; }},
    {4, [](const MenuFacade& f) { return f.numOfNewFriends() + f.numOfNewMessages(); }},
};

}  // namespace

under_menu_ui::under_menu_ui(std::shared_ptr<platform::DisplayObjectContainer> clip, MenuFacade* facade,
                             GameShell* game)
    : clip_(std::move(clip)), facade_(facade), game_(game) {
  if (!clip_) throw platform::Error("under_menu_ui: no bottom menu clip");
}

namespace {
constexpr std::string_view kTabFrames[] = {"out", "over"};
constexpr ChildUse kUnderChildren[] = {
    {"btn0", ChildKind::Clip, kTabFrames}, {"btn1", ChildKind::Clip, kTabFrames},
    {"btn2", ChildKind::Clip, kTabFrames}, {"btn3", ChildKind::Clip, kTabFrames},
    {"btn4", ChildKind::Clip, kTabFrames}, {"btn5", ChildKind::Clip, kTabFrames},
    {"mt0", ChildKind::Text},              {"mt1", ChildKind::Text},
    {"mt2", ChildKind::Text},              {"mt3", ChildKind::Text},
    {"mt4", ChildKind::Text},              {"mt5", ChildKind::Text},
    {"c0.counter", ChildKind::Text},       {"c1.counter", ChildKind::Text},
    {"c2.counter", ChildKind::Text},       {"c3.counter", ChildKind::Text},
    {"c4.counter", ChildKind::Text},       {"c5.counter", ChildKind::Text},
};
constexpr SymbolUse kUses[] = {{"underMenu", kUnderChildren}};

constexpr bool tabPagesFollowTheTabs() {
  // The loop runs over the category list; should that list outgrow the six tabs, reading past
  // `TAB_PAGES` is no constant expression and the build stops here.
  for (size_t i = 0; i < Pages::mainPageArray.size(); ++i)
    if (under_menu_ui::TAB_PAGES[i].category != Pages::mainPageArray[i] || under_menu_ui::TAB_PAGES[i].num != 0)
      return false;
  return true;
}
static_assert(tabPagesFollowTheTabs(), "each tab opens the first page of its category");
}  // namespace

std::span<const SymbolUse> under_menu_ui::symbolUses() { return kUses; }

std::shared_ptr<under_menu_ui> under_menu_ui::create(std::shared_ptr<platform::DisplayObjectContainer> clip,
                                                     MenuFacade* facade, GameShell* game) {
  auto menu = std::make_shared<under_menu_ui>(std::move(clip), facade, game);
  for (int i = 0; i < 6; ++i) {
    auto tab = menu->clip_->child("btn" + std::to_string(i));
    const PageAddress page = TAB_PAGES[i];
    // The handler holds the menu by raw pointer, relying on `handlers_`, whose subscriptions end
    // with the menu. A shared pointer would make the menu keep itself alive.
    menu->handlers_.push_back(
        tab->addEventListener(platform::PointerEvent::MOUSE_DOWN, [self = menu.get(), page](platform::Event&) {
          if (self->game_) self->game_->autoPageChange(page);
        }));
  }
  // `kBadges` has no entry for these two, so `update` does not touch them and they must be hidden
  // here.
  menu->clip_->child("c0")->setVisible(false);
  menu->clip_->child("c2")->setVisible(false);
  if (Me::my) Me::my->attach(menu);
  // A mail load changes the mail count without a new player.
  if (facade)
    menu->handlers_.push_back(facade->onMailCounted([weak = std::weak_ptr<under_menu_ui>(menu)] {
      if (auto m = weak.lock()) m->update();
    }));
  menu->update();
  return menu;
}

under_menu_ui::~under_menu_ui() { closeContents(); }

void under_menu_ui::update() {
  // Without a facade the badges stay as they were.
  if (!facade_) return;
  for (const auto& badge : kBadges) setCounter(badge.count(*facade_), badge.tab);
}

void under_menu_ui::setCounter(double count, int tab) {
  auto badge = clip_->childAs<platform::DisplayObjectContainer>(std::string("c").append(std::to_string(tab)));
  if (count > 0) {
    badge->setVisible(true);
    badge->setMouseEnabled(false);
    badge->setMouseChildren(false);
    badge->childAs<platform::TextField>("counter")->setText(countText(count, Rounding::None));
  } else {
    badge->setVisible(false);
  }
}

void under_menu_ui::closeContents() {
  // The list also holds the mail-count subscription, so the badges no longer follow mail loads
  // after this.
  handlers_.clear();
}

}  // namespace qwd
