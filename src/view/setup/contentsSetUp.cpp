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
std::unique_ptr<PageController> make(contentsSetUp::Clip clip, dataController* facade, Game& game) {
  return std::make_unique<T>(std::move(clip), facade, game);
}

const contentsSetUp::Entry kPages_up[] = {
    {"initialPage", &make<initial_page>},
    {"topPage", &make<top_page>},
    {"registPage", &make<regist_page>},
    {"lightingPage", &make<lighting_page>},
    {"logoPage", &make<logo_page>},
    {"tutorialPage", &make<tutorial_page>},
    {"changeCodeInput", &make<change_code_input>},
};
const contentsSetUp::Entry kPages_game[] = {
    {"myGame", &make<my_game>},
    {"gameCityPage", &make<game_city>},
    {"gameMapPage", &make<game_map>},
    {"gameBasecampPage", &make<game_basecamp>},
    {"gameDungeonsPage", &make<game_dungeons>},
    {"gameBattlePage", &make<game_battle>},
    {"gameSiegePage", &make<game_siege>},
    {"gameSiegeBattlePage", &make<game_siege_battle>},
    {"gameBarPage", &make<game_bar>},
    {"gameDetailProf", &make<game_detail_prof>},
    {"gamePlayersPage", &make<game_players>},
    {"gameFriendResponse", &make<game_friend_response>},
    {"gameDetailResponse", &make<game_detail_response>},
    {"gameTrainingRoomPage", &make<game_training_room>},
    {"gameTrainingPage", &make<game_training>},
    {"gameRankingPage", &make<game_ranking>},
    {"gameStrategyListPage", &make<game_strategy_list>},
    {"gameCityBattlePage", &make<game_city_battle>},
    {"gameGuildPage", &make<game_guild>},
    {"guildItemPage", &make<game_guild_items>},
};
const contentsSetUp::Entry kPages_item[] = {
    {"myItems", &make<my_items>},
    {"partyList", &make<party_list>},
    {"itemList", &make<item_list>},
    {"selectList", &make<select_list>},
    {"selectItem", &make<select_item>},
    {"detailItem", &make<detail_item>},
    {"powerupPage", &make<powerup>},
    {"evolutionPage", &make<evolution>},
    {"sellPage", &make<sell>},
    {"mixPage", &make<mix>},
    {"growupMc", &make<growup>},
};
const contentsSetUp::Entry kPages_shop[] = {
    {"myShop", &make<my_shop>},
    {"pointShopAndroid", &make<point_shop_android>},
    {"boxUpgrade", &make<box_upgrade>},
};
const contentsSetUp::Entry kPages_gacha[] = {
    {"myGacha", &make<my_gacha>},
    {"gachaPage", &make<gacha>},
    {"k_gachaPage", &make<k_gacha>},
    {"gachaMoviePage", &make<gacha_movie>},
    {"k_gachaMoviePage", &make<k_gacha_movie>},
    {"gachaResultPage", &make<gacha_result>},
    {"gachaNewPage", &make<gacha_new>},
    {"gachaNewDetail", &make<gacha_detail>},
    {"a_gachaPage", &make<a_gacha>},
    {"a_gachaMoviePage", &make<a_gacha_movie>},
};
const contentsSetUp::Entry kPages_friend[] = {
    {"myFriend", &make<my_friend>},
    {"friendsList", &make<friends_list>},
    {"friendInvite", &make<friend_invite>},
    {"friendSearch", &make<friend_search>},
    {"inviteLine", &make<invite_line>},
    {"inviteOtherAndroid", &make<invite_other_android>},
    {"friendDetail", &make<friend_detail>},
    {"friendDetailProf", &make<friend_detail_prof>},
    {"mailsPage", &make<mails>},
    {"articlePage", &make<article>},
    {"sendMail", &make<send_mail>},
    {"friendProfile", &make<friend_profile>},
};
const contentsSetUp::Entry kPages_etc[] = {
    {"myEtc", &make<my_etc>},
    {"settingPage", &make<setting>},
    {"infoPage", &make<info>},
    {"rulesPage", &make<rules>},
    {"creditPage", &make<credit>},
    {"storyPage", &make<story>},
    {"monsterList", &make<monster_list>},
    {"monsterDetail", &make<monster_detail>},
    {"soundPage", &make<sound>},
    {"changeCodeOutput", &make<change_code_output>},
    {"alertPage", &make<alert>},
    {"campaignCodeInput", &make<campaign_code_input>},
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

void contentsSetUp::setControllerFactory(std::string_view category, int num, Factory factory) {
  if (factory) overrides()[{std::string(category), num}] = factory;
  else overrides().erase({std::string(category), num});
}

contentsSetUp::contentsSetUp(Game& shell, pageChanger& changer, dataController* facade,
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
  return [controller = clc_] { controller->closeContents(); };
}

}  // namespace qwd
