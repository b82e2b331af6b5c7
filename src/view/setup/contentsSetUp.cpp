#include "view/setup/contentsSetUp.h"

#include <cmath>
#include <map>
#include <utility>

#include "connector/Logger.h"
#include "platform/core/Value.h"
#include "platform/display/Library.h"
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

template <class T>
std::unique_ptr<PageController> make(contentsSetUp::Clip clip, dataController* facade, PageShell& game) {
  return std::make_unique<T>(std::move(clip), facade, game);
}

template <class T>
constexpr contentsSetUp::Entry row(std::string_view clip) {
  return {clip, &make<T>, &T::symbolUses};
}

const contentsSetUp::Entry kPages_up[] = {
    row<initial_page>("initialPage"),
    row<top_page>("topPage"),
    row<regist_page>("registPage"),
    row<lighting_page>("lightingPage"),
    row<logo_page>("logoPage"),
    row<tutorial_page>("tutorialPage"),
    row<change_code_input>("changeCodeInput"),
};
const contentsSetUp::Entry kPages_game[] = {
    row<my_game>("myGame"),
    row<game_city>("gameCityPage"),
    row<game_map>("gameMapPage"),
    row<game_basecamp>("gameBasecampPage"),
    row<game_dungeons>("gameDungeonsPage"),
    row<game_battle>("gameBattlePage"),
    row<game_siege>("gameSiegePage"),
    row<game_siege_battle>("gameSiegeBattlePage"),
    row<game_bar>("gameBarPage"),
    row<game_detail_prof>("gameDetailProf"),
    row<game_players>("gamePlayersPage"),
    row<game_friend_response>("gameFriendResponse"),
    row<game_detail_response>("gameDetailResponse"),
    row<game_training_room>("gameTrainingRoomPage"),
    row<game_training>("gameTrainingPage"),
    row<game_ranking>("gameRankingPage"),
    row<game_strategy_list>("gameStrategyListPage"),
    row<game_city_battle>("gameCityBattlePage"),
    row<game_guild>("gameGuildPage"),
    row<game_guild_items>("guildItemPage"),
};
const contentsSetUp::Entry kPages_item[] = {
    row<my_items>("myItems"),
    row<party_list>("partyList"),
    row<item_list>("itemList"),
    row<select_list>("selectList"),
    row<select_item>("selectItem"),
    row<detail_item>("detailItem"),
    row<powerup>("powerupPage"),
    row<evolution>("evolutionPage"),
    row<sell>("sellPage"),
    row<mix>("mixPage"),
    row<growup>("growupMc"),
};
const contentsSetUp::Entry kPages_shop[] = {
    row<my_shop>("myShop"),
    row<point_shop_android>("pointShopAndroid"),
    row<box_upgrade>("boxUpgrade"),
};
const contentsSetUp::Entry kPages_gacha[] = {
    row<my_gacha>("myGacha"),
    row<gacha>("gachaPage"),
    row<k_gacha>("k_gachaPage"),
    row<gacha_movie>("gachaMoviePage"),
    row<k_gacha_movie>("k_gachaMoviePage"),
    row<gacha_result>("gachaResultPage"),
    row<gacha_new>("gachaNewPage"),
    row<gacha_detail>("gachaNewDetail"),
    row<a_gacha>("a_gachaPage"),
    row<a_gacha_movie>("a_gachaMoviePage"),
};
const contentsSetUp::Entry kPages_friend[] = {
    row<my_friend>("myFriend"),
    row<friends_list>("friendsList"),
    row<friend_invite>("friendInvite"),
    row<friend_search>("friendSearch"),
    row<invite_line>("inviteLine"),
    row<invite_other_android>("inviteOtherAndroid"),
    row<friend_detail>("friendDetail"),
    row<friend_detail_prof>("friendDetailProf"),
    row<mails>("mailsPage"),
    row<article>("articlePage"),
    row<send_mail>("sendMail"),
    row<friend_profile>("friendProfile"),
};
const contentsSetUp::Entry kPages_etc[] = {
    row<my_etc>("myEtc"),
    row<setting>("settingPage"),
    row<info>("infoPage"),
    row<rules>("rulesPage"),
    row<credit>("creditPage"),
    row<story>("storyPage"),
    row<monster_list>("monsterList"),
    row<monster_detail>("monsterDetail"),
    row<sound>("soundPage"),
    row<change_code_output>("changeCodeOutput"),
    row<alert>("alertPage"),
    row<campaign_code_input>("campaignCodeInput"),
};
struct Category {
  std::string_view name;
  std::span<const contentsSetUp::Entry> entries;
};

const Category kCategories[] = {
    {"up", kPages_up}, {"game", kPages_game}, {"item", kPages_item}, {"shop", kPages_shop},
    {"gacha", kPages_gacha}, {"friend", kPages_friend}, {"etc", kPages_etc},
};

std::map<std::pair<std::string, int>, contentsSetUp::Factory>& overrides() {
  static std::map<std::pair<std::string, int>, contentsSetUp::Factory> o;
  return o;
}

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

contentsSetUp::Clip contentsSetUp::clipAt(std::string_view category, double num) const {
  if (!has(category, num)) return nullptr;
  auto it = clips_.find(category);
  return it->second[static_cast<size_t>(num)];
}

void contentsSetUp::addContents(dataController* facade, platform::Sprite& layer, double num,
                                std::string_view category) {
  if (!has(category, num))
    throw platform::Error("contentsSetUp: no page (" + std::string(category) + ", " + platform::numberToText(num) + ")");
  facade_ = facade;
  layer_ = &layer;
  contents_ = clipAt(category, num);
  contents_num = num;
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

std::function<void()> contentsSetUp::closeContents() {
  if (!clc_) return nullptr;
  return [controller = clc_] {
    controller->endVisit();
    controller->closeContents();
  };
}

}  // namespace qwd
