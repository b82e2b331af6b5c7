/*
 * Builds the fixed tables that map a page address to a clip name and a controller factory, and
 * opens and closes pages through them. The constructor makes one clip for each table row.
 * `addContents` then picks the clip and a freshly built controller by the same index, and
 * `openCheck`, `dataLoad` and `closeContents` act on whichever controller is current at the time
 * of the call. The tables are shared by all registries, as is the map of factory overrides, while
 * the clips and the current page belong to one registry.
 */
#include "view/setup/contentsSetUp.h"

#include <cmath>
#include <map>
#include <utility>

#include "connector/Logger.h"
#include "platform/core/Value.h"
#include "platform/display/Library.h"
#include "view/setup/Pages.h"
#include "view/up/initial_page.h"
#include "view/under/etc/alert.h"
#include "view/under/etc/campaign_code_input.h"
#include "view/under/etc/change_code_output.h"
#include "view/under/etc/credit.h"
#include "view/under/etc/info.h"
#include "view/under/etc/monster_detail.h"
#include "view/under/etc/monster_list.h"
#include "view/under/etc/rules.h"
#include "view/under/etc/setting.h"
#include "view/under/etc/sound.h"
#include "view/under/etc/story.h"
#include "view/under/friend/article.h"
#include "view/under/friend/friend_detail.h"
#include "view/under/friend/friend_detail_prof.h"
#include "view/under/friend/friend_invite.h"
#include "view/under/friend/friend_profile.h"
#include "view/under/friend/friend_search.h"
#include "view/under/friend/friends_list.h"
#include "view/under/friend/invite_line.h"
#include "view/under/friend/invite_other_android.h"
#include "view/under/friend/mails.h"
#include "view/under/friend/send_mail.h"
#include "view/under/gacha/a_gacha.h"
#include "view/under/gacha/a_gacha_movie.h"
#include "view/under/gacha/gacha.h"
#include "view/under/gacha/gacha_detail.h"
#include "view/under/gacha/gacha_movie.h"
#include "view/under/gacha/gacha_new.h"
#include "view/under/gacha/gacha_result.h"
#include "view/under/gacha/k_gacha.h"
#include "view/under/gacha/k_gacha_movie.h"
#include "view/under/game/game_bar.h"
#include "view/under/game/game_basecamp.h"
#include "view/under/game/game_battle.h"
#include "view/under/game/game_city.h"
#include "view/under/game/game_city_battle.h"
#include "view/under/game/game_detail_prof.h"
#include "view/under/game/game_detail_response.h"
#include "view/under/game/game_dungeons.h"
#include "view/under/game/game_friend_response.h"
#include "view/under/game/game_guild.h"
#include "view/under/game/game_guild_items.h"
#include "view/under/game/game_map.h"
#include "view/under/game/game_players.h"
#include "view/under/game/game_ranking.h"
#include "view/under/game/game_siege.h"
#include "view/under/game/game_siege_battle.h"
#include "view/under/game/game_strategy_list.h"
#include "view/under/game/game_training.h"
#include "view/under/game/game_training_room.h"
#include "view/under/items/detail_item.h"
#include "view/under/items/evolution.h"
#include "view/under/items/growup.h"
#include "view/under/items/item_list.h"
#include "view/under/items/mix.h"
#include "view/under/items/party_list.h"
#include "view/under/items/powerup.h"
#include "view/under/items/select_item.h"
#include "view/under/items/select_list.h"
#include "view/under/items/sell.h"
#include "view/under/my_etc.h"
#include "view/under/my_friend.h"
#include "view/under/my_gacha.h"
#include "view/under/my_game.h"
#include "view/under/my_items.h"
#include "view/under/my_shop.h"
#include "view/under/shop/box_upgrade.h"
#include "view/under/shop/point_shop_android.h"
#include "view/up/change_code_input.h"
#include "view/up/lighting_page.h"
#include "view/up/logo_page.h"
#include "view/up/regist_page.h"
#include "view/up/top_page.h"
#include "view/up/tutorial_page.h"

namespace qwd {

namespace {

// Gives every page class a function of the one `Factory` type, so classes with different
// constructors' names can sit in one table as plain pointers.
template <class T>
std::unique_ptr<PageController> make(contentsSetUp::Clip clip, dataController* facade, PageShell& game) {
  return std::make_unique<T>(std::move(clip), facade, game);
}

// `T::symbolUses` is resolved at compile time: a class that hides it with its own table supplies
// that one, any other falls back to the empty list of `PageController`.
template <class T>
constexpr contentsSetUp::Entry row(std::string_view page, std::string_view clip) {
  return {clip, &make<T>, &T::symbolUses, page};
}

// Uses the class name twice, as template argument and as text: the `game_map` row becomes
// `row<game_map>("game_map", "gameMapPage")`. The category is dropped because each array already
// stands for one.
#define QWD_REGISTRY_ROW(category, page, clip) row<page>(#page, clip),
const contentsSetUp::Entry kPages_up[] = {QWD_PAGES_UP(QWD_REGISTRY_ROW)};
const contentsSetUp::Entry kPages_game[] = {QWD_PAGES_GAME(QWD_REGISTRY_ROW)};
const contentsSetUp::Entry kPages_item[] = {QWD_PAGES_ITEM(QWD_REGISTRY_ROW)};
const contentsSetUp::Entry kPages_shop[] = {QWD_PAGES_SHOP(QWD_REGISTRY_ROW)};
const contentsSetUp::Entry kPages_gacha[] = {QWD_PAGES_GACHA(QWD_REGISTRY_ROW)};
const contentsSetUp::Entry kPages_friend[] = {QWD_PAGES_FRIEND(QWD_REGISTRY_ROW)};
const contentsSetUp::Entry kPages_etc[] = {QWD_PAGES_ETC(QWD_REGISTRY_ROW)};
#undef QWD_REGISTRY_ROW

struct Category {
  std::string_view name;
  std::span<const contentsSetUp::Entry> entries;
};

// The order here is the order in which `categories`, `clipNames` and `symbolUses` report their
// results.
const Category kCategories[] = {
    {"up", kPages_up}, {"game", kPages_game}, {"item", kPages_item}, {"shop", kPages_shop},
    {"gacha", kPages_gacha}, {"friend", kPages_friend}, {"etc", kPages_etc},
};

// One map for the whole process. The key owns a copy of the category text, so a caller's view need
// not outlive the call.
std::map<std::pair<std::string, int>, contentsSetUp::Factory>& overrides() {
  static std::map<std::pair<std::string, int>, contentsSetUp::Factory> o;
  return o;
}

// Looks the override up at each page opening, so a change takes effect from the next
// `addContents`. The table index is not checked here; the caller must have passed the address
// through `has` first.
contentsSetUp::Factory factoryAt(std::string_view category, int num) {
  auto it = overrides().find({std::string(category), num});
  if (it != overrides().end()) return it->second;
  return contentsSetUp::table(category)[static_cast<size_t>(num)].controller;
}

}  // namespace

const std::vector<std::string_view>& contentsSetUp::categories() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const auto& c : kCategories) v.push_back(c.name);
    return v;
  }();
  return names;
}

std::span<const contentsSetUp::Entry> contentsSetUp::table(std::string_view category) {
  for (const auto& c : kCategories)
    if (c.name == category) return c.entries;
  return {};
}

// The number is a double, so it has to be proven usable as an index. With the three rows of
// "shop", 0 to 2 pass, while 3, -1, 1.5, NaN and infinity are refused, as is any number in an
// unknown category.
bool contentsSetUp::has(std::string_view category, double num) {
  auto t = table(category);
  return !t.empty() && std::isfinite(num) && num >= 0 && num == std::floor(num) && num < static_cast<double>(t.size());
}

std::vector<std::string_view> contentsSetUp::clipNames() {
  std::vector<std::string_view> out;
  for (const auto& c : kCategories)
    for (const auto& e : c.entries) out.push_back(e.clip);
  return out;
}

// Keeps duplicates: a symbol that two page classes list appears once for each.
std::vector<SymbolUse> contentsSetUp::symbolUses() {
  std::vector<SymbolUse> out;
  for (const auto& c : kCategories)
    for (const auto& e : c.entries)
      for (const auto& use : e.uses()) out.push_back(use);
  return out;
}

void contentsSetUp::setControllerFactory(std::string_view category, int num, Factory factory) {
  if (factory) overrides()[{std::string(category), num}] = factory;
  else overrides().erase({std::string(category), num});
}

// Position in `clips_` must match position in the table, since both are indexed by the page
// number. A missing symbol therefore still pushes a clip; skipping it would shift every later page
// of the category onto the wrong clip.
contentsSetUp::contentsSetUp(PageShell& shell, pageChanger& changer, dataController* facade,
                             const platform::Library& library)
    : shell_(shell), changer_(changer), facade_(facade) {
  for (const auto& c : kCategories) {
    auto& list = clips_[std::string(c.name)];
    for (const auto& e : c.entries) {
      Clip clip;
      try {
        clip = library.createAs<platform::MovieClip>(e.clip);
      } catch (const platform::Error& err) {
        Logger::log("contentsSetUp", 0, "page clip " + std::string(e.clip) + " is missing from the library: " + err.what());
        clip = std::make_shared<platform::MovieClip>();
      }
      clip->setName(std::string(e.clip));
      list.push_back(std::move(clip));
    }
  }
}

contentsSetUp::~contentsSetUp() = default;

// Once `has` accepts the address, the lookup cannot miss, because the constructor filled a list of
// equal length for each category.
contentsSetUp::Clip contentsSetUp::clipAt(std::string_view category, double num) const {
  if (!has(category, num)) return nullptr;
  auto it = clips_.find(category);
  return it->second[static_cast<size_t>(num)];
}

void contentsSetUp::addContents(dataController* facade, platform::Sprite& layer, double num,
                                std::string_view category) {
  // Checked before any member changes, so a refused address leaves the current page as it was.
  if (!has(category, num))
    throw platform::Error("contentsSetUp: no page (" + std::string(category) + ", " + platform::numberToText(num) + ")");
  facade_ = facade;
  layer_ = &layer;
  contents_ = clipAt(category, num);
  contents_num = num;
  // The controller's constructor runs before this call adds the clip to the layer. The assignment
  // drops the registry's hold on the previous controller, which lives on only while an operation
  // from `closeContents` still holds it.
  clc_ = factoryAt(category, static_cast<int>(num))(contents_, facade_, shell_);
  layer.addChild(contents_);
}

void contentsSetUp::openCheck() {
  if (clc_ && clc_->hasOpenContents()) clc_->openContents();
  else Logger::passCheckPoint("openContentsは存在しない");
}

void contentsSetUp::dataLoad() {
  if (clc_ && clc_->hasDataLoading()) clc_->dataLoading();
}

// Take the operation before `addContents` replaces the controller; taken afterwards, it would
// close the new page. It may be run later, since it captures its own shared pointer and does not
// read `clc_` again.
std::function<void()> contentsSetUp::closeContents() {
  if (!clc_) return nullptr;
  return [controller = clc_] {
    controller->endVisit();
    controller->closeContents();
  };
}

}  // namespace qwd
