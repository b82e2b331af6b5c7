#pragma once

#include <array>
#include <string_view>

#include "models/consts/Pages.h"

namespace qwd {

// The page registry's rows, category by category, in address order: each
// row is (category, page-controller class, page clip). A row's position in
// its list is its page number, so a new row goes at the end of its list:
// stored page trails and addresses read from data keep their numbers.
// contentsSetUp builds its tables from these lists and `Pages` names every
// row after its class, so a name and its row cannot drift apart.
#define QWD_PAGES_UP(ROW)                          \
  ROW(up, initial_page, "initialPage")             \
  ROW(up, top_page, "topPage")                     \
  ROW(up, regist_page, "registPage")               \
  ROW(up, lighting_page, "lightingPage")           \
  ROW(up, logo_page, "logoPage")                   \
  ROW(up, tutorial_page, "tutorialPage")           \
  ROW(up, change_code_input, "changeCodeInput")

#define QWD_PAGES_GAME(ROW)                                 \
  ROW(game, my_game, "myGame")                              \
  ROW(game, game_city, "gameCityPage")                      \
  ROW(game, game_map, "gameMapPage")                        \
  ROW(game, game_basecamp, "gameBasecampPage")              \
  ROW(game, game_dungeons, "gameDungeonsPage")              \
  ROW(game, game_battle, "gameBattlePage")                  \
  ROW(game, game_siege, "gameSiegePage")                    \
  ROW(game, game_siege_battle, "gameSiegeBattlePage")       \
  ROW(game, game_bar, "gameBarPage")                        \
  ROW(game, game_detail_prof, "gameDetailProf")             \
  ROW(game, game_players, "gamePlayersPage")                \
  ROW(game, game_friend_response, "gameFriendResponse")     \
  ROW(game, game_detail_response, "gameDetailResponse")     \
  ROW(game, game_training_room, "gameTrainingRoomPage")     \
  ROW(game, game_training, "gameTrainingPage")              \
  ROW(game, game_ranking, "gameRankingPage")                \
  ROW(game, game_strategy_list, "gameStrategyListPage")     \
  ROW(game, game_city_battle, "gameCityBattlePage")         \
  ROW(game, game_guild, "gameGuildPage")                    \
  ROW(game, game_guild_items, "guildItemPage")

#define QWD_PAGES_ITEM(ROW)                  \
  ROW(item, my_items, "myItems")             \
  ROW(item, party_list, "partyList")         \
  ROW(item, item_list, "itemList")           \
  ROW(item, select_list, "selectList")       \
  ROW(item, select_item, "selectItem")       \
  ROW(item, detail_item, "detailItem")       \
  ROW(item, powerup, "powerupPage")          \
  ROW(item, evolution, "evolutionPage")      \
  ROW(item, sell, "sellPage")                \
  ROW(item, mix, "mixPage")                  \
  ROW(item, growup, "growupMc")

#define QWD_PAGES_SHOP(ROW)                             \
  ROW(shop, my_shop, "myShop")                          \
  ROW(shop, point_shop_android, "pointShopAndroid")     \
  ROW(shop, box_upgrade, "boxUpgrade")

#define QWD_PAGES_GACHA(ROW)                            \
  ROW(gacha, my_gacha, "myGacha")                       \
  ROW(gacha, gacha, "gachaPage")                        \
  ROW(gacha, k_gacha, "k_gachaPage")                    \
  ROW(gacha, gacha_movie, "gachaMoviePage")             \
  ROW(gacha, k_gacha_movie, "k_gachaMoviePage")         \
  ROW(gacha, gacha_result, "gachaResultPage")           \
  ROW(gacha, gacha_new, "gachaNewPage")                 \
  ROW(gacha, gacha_detail, "gachaNewDetail")            \
  ROW(gacha, a_gacha, "a_gachaPage")                    \
  ROW(gacha, a_gacha_movie, "a_gachaMoviePage")

#define QWD_PAGES_FRIEND(ROW)                                 \
  ROW(friend, my_friend, "myFriend")                          \
  ROW(friend, friends_list, "friendsList")                    \
  ROW(friend, friend_invite, "friendInvite")                  \
  ROW(friend, friend_search, "friendSearch")                  \
  ROW(friend, invite_line, "inviteLine")                      \
  ROW(friend, invite_other_android, "inviteOtherAndroid")     \
  ROW(friend, friend_detail, "friendDetail")                  \
  ROW(friend, friend_detail_prof, "friendDetailProf")         \
  ROW(friend, mails, "mailsPage")                             \
  ROW(friend, article, "articlePage")                         \
  ROW(friend, send_mail, "sendMail")                          \
  ROW(friend, friend_profile, "friendProfile")

#define QWD_PAGES_ETC(ROW)                                    \
  ROW(etc, my_etc, "myEtc")                                   \
  ROW(etc, setting, "settingPage")                            \
  ROW(etc, info, "infoPage")                                  \
  ROW(etc, rules, "rulesPage")                                \
  ROW(etc, credit, "creditPage")                              \
  ROW(etc, story, "storyPage")                                \
  ROW(etc, monster_list, "monsterList")                       \
  ROW(etc, monster_detail, "monsterDetail")                   \
  ROW(etc, sound, "soundPage")                                \
  ROW(etc, change_code_output, "changeCodeOutput")            \
  ROW(etc, alert, "alertPage")                                \
  ROW(etc, campaign_code_input, "campaignCodeInput")

// Every category's rows, in category order.
#define QWD_PAGES(ROW) \
  QWD_PAGES_UP(ROW)    \
  QWD_PAGES_GAME(ROW)  \
  QWD_PAGES_ITEM(ROW)  \
  QWD_PAGES_SHOP(ROW)  \
  QWD_PAGES_GACHA(ROW) \
  QWD_PAGES_FRIEND(ROW) \
  QWD_PAGES_ETC(ROW)

// A page address: the registry category, the row's number inside it, and
// the name of the row's page-controller class.
struct PageAddress {
  std::string_view category;
  int num = 0;
  std::string_view name;

  friend constexpr bool operator==(const PageAddress& a, const PageAddress& b) {
    return a.category == b.category && a.num == b.num;
  }
};

// The page transitions (see pageChanger).
enum class Transition { normal, left, right, gacha };

// The transition's name as the page changer knows it.
constexpr std::string_view transitionName(Transition t) {
  switch (t) {
    case Transition::left: return "left";
    case Transition::right: return "right";
    case Transition::gacha: return "gacha";
    case Transition::normal: break;
  }
  return "normal";
}

namespace page_rows {
#define QWD_PAGE_ROW_INDEX(category, page, clip) page,
enum class up : int { QWD_PAGES_UP(QWD_PAGE_ROW_INDEX) };
enum class game : int { QWD_PAGES_GAME(QWD_PAGE_ROW_INDEX) };
enum class item : int { QWD_PAGES_ITEM(QWD_PAGE_ROW_INDEX) };
enum class shop : int { QWD_PAGES_SHOP(QWD_PAGE_ROW_INDEX) };
enum class gacha : int { QWD_PAGES_GACHA(QWD_PAGE_ROW_INDEX) };
enum class friend_ : int { QWD_PAGES_FRIEND(QWD_PAGE_ROW_INDEX) };
enum class etc : int { QWD_PAGES_ETC(QWD_PAGE_ROW_INDEX) };
#undef QWD_PAGE_ROW_INDEX
}  // namespace page_rows

// One constant per registry row, named after the row's page-controller
// class: `Pages::game_city_battle` is ("game", 17). A name that is no row
// does not compile. (The tab categories, `Pages::mainPageArray`, come from
// models/consts/Pages.h.)
namespace Pages {
#define QWD_PAGE_ROW_ENUM_up up
#define QWD_PAGE_ROW_ENUM_game game
#define QWD_PAGE_ROW_ENUM_item item
#define QWD_PAGE_ROW_ENUM_shop shop
#define QWD_PAGE_ROW_ENUM_gacha gacha
#define QWD_PAGE_ROW_ENUM_friend friend_
#define QWD_PAGE_ROW_ENUM_etc etc
#define QWD_PAGE_NAME(category, page, clip)                                                                \
  inline constexpr PageAddress page{#category, static_cast<int>(page_rows::QWD_PAGE_ROW_ENUM_##category::page), \
                                    #page};
QWD_PAGES(QWD_PAGE_NAME)
#undef QWD_PAGE_NAME

// Every page, in registry order.
#define QWD_PAGE_LIST_ITEM(category, page, clip) page,
inline constexpr std::array all{QWD_PAGES(QWD_PAGE_LIST_ITEM)};
#undef QWD_PAGE_LIST_ITEM
#undef QWD_PAGE_ROW_ENUM_up
#undef QWD_PAGE_ROW_ENUM_game
#undef QWD_PAGE_ROW_ENUM_item
#undef QWD_PAGE_ROW_ENUM_shop
#undef QWD_PAGE_ROW_ENUM_gacha
#undef QWD_PAGE_ROW_ENUM_friend
#undef QWD_PAGE_ROW_ENUM_etc
}  // namespace Pages

}  // namespace qwd
