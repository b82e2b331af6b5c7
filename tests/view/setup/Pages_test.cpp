/*
 * Compares the page names in Pages with the registry tables of contentsSetUp and with a list typed
 * out by hand. The list pins each name to its category, number and clip, and the counts then show
 * that no page is left out or named twice. The last test sends requests by name to a fake shell
 * and compares what it recorded. A page added to the registry therefore needs an entry in
 * Pages::all and a row here too, or the counts no longer agree.
 */
#include "view/setup/Pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/FakePageShell.h"
#include "utils/pageChanger.h"
#include "view/setup/contentsSetUp.h"

namespace {

using qwd::contentsSetUp;
using qwd::PageAddress;
namespace Pages = qwd::Pages;

// Stored page trails and addresses in the bundled data hold these numbers:
// a row moved inside its list would re-route them.
struct Row {
  // The name under test; the other three fields are what it and its registry row must hold.
  PageAddress page;
  const char* category;
  // Index of the row in its category's table, counted from 0 in each category.
  int num;
  // Can't be derived from the page's name: gacha_detail has gachaNewDetail and game_guild_items
  // has guildItemPage.
  const char* clip;
};
// Written out rather than read from the registry, since a list built from it would move along with
// a moved row and hide the change. The categories give 7 + 20 + 11 + 3 + 10 + 12 + 12 = 75 rows.
const Row kRows[] = {
    {Pages::initial_page, "up", 0, "initialPage"},
    {Pages::top_page, "up", 1, "topPage"},
    {Pages::regist_page, "up", 2, "registPage"},
    {Pages::lighting_page, "up", 3, "lightingPage"},
    {Pages::logo_page, "up", 4, "logoPage"},
    {Pages::tutorial_page, "up", 5, "tutorialPage"},
    {Pages::change_code_input, "up", 6, "changeCodeInput"},
    {Pages::my_game, "game", 0, "myGame"},
    {Pages::game_city, "game", 1, "gameCityPage"},
    {Pages::game_map, "game", 2, "gameMapPage"},
    {Pages::game_basecamp, "game", 3, "gameBasecampPage"},
    {Pages::game_dungeons, "game", 4, "gameDungeonsPage"},
    {Pages::game_battle, "game", 5, "gameBattlePage"},
    {Pages::game_siege, "game", 6, "gameSiegePage"},
    {Pages::game_siege_battle, "game", 7, "gameSiegeBattlePage"},
    {Pages::game_bar, "game", 8, "gameBarPage"},
    {Pages::game_detail_prof, "game", 9, "gameDetailProf"},
    {Pages::game_players, "game", 10, "gamePlayersPage"},
    {Pages::game_friend_response, "game", 11, "gameFriendResponse"},
    {Pages::game_detail_response, "game", 12, "gameDetailResponse"},
    {Pages::game_training_room, "game", 13, "gameTrainingRoomPage"},
    {Pages::game_training, "game", 14, "gameTrainingPage"},
    {Pages::game_ranking, "game", 15, "gameRankingPage"},
    {Pages::game_strategy_list, "game", 16, "gameStrategyListPage"},
    {Pages::game_city_battle, "game", 17, "gameCityBattlePage"},
    {Pages::game_guild, "game", 18, "gameGuildPage"},
    {Pages::game_guild_items, "game", 19, "guildItemPage"},
    {Pages::my_items, "item", 0, "myItems"},
    {Pages::party_list, "item", 1, "partyList"},
    {Pages::item_list, "item", 2, "itemList"},
    {Pages::select_list, "item", 3, "selectList"},
    {Pages::select_item, "item", 4, "selectItem"},
    {Pages::detail_item, "item", 5, "detailItem"},
    {Pages::powerup, "item", 6, "powerupPage"},
    {Pages::evolution, "item", 7, "evolutionPage"},
    {Pages::sell, "item", 8, "sellPage"},
    {Pages::mix, "item", 9, "mixPage"},
    {Pages::growup, "item", 10, "growupMc"},
    {Pages::my_shop, "shop", 0, "myShop"},
    {Pages::point_shop_android, "shop", 1, "pointShopAndroid"},
    {Pages::box_upgrade, "shop", 2, "boxUpgrade"},
    {Pages::my_gacha, "gacha", 0, "myGacha"},
    {Pages::gacha, "gacha", 1, "gachaPage"},
    {Pages::k_gacha, "gacha", 2, "k_gachaPage"},
    {Pages::gacha_movie, "gacha", 3, "gachaMoviePage"},
    {Pages::k_gacha_movie, "gacha", 4, "k_gachaMoviePage"},
    {Pages::gacha_result, "gacha", 5, "gachaResultPage"},
    {Pages::gacha_new, "gacha", 6, "gachaNewPage"},
    {Pages::gacha_detail, "gacha", 7, "gachaNewDetail"},
    {Pages::a_gacha, "gacha", 8, "a_gachaPage"},
    {Pages::a_gacha_movie, "gacha", 9, "a_gachaMoviePage"},
    {Pages::my_friend, "friend", 0, "myFriend"},
    {Pages::friends_list, "friend", 1, "friendsList"},
    {Pages::friend_invite, "friend", 2, "friendInvite"},
    {Pages::friend_search, "friend", 3, "friendSearch"},
    {Pages::invite_line, "friend", 4, "inviteLine"},
    {Pages::invite_other_android, "friend", 5, "inviteOtherAndroid"},
    {Pages::friend_detail, "friend", 6, "friendDetail"},
    {Pages::friend_detail_prof, "friend", 7, "friendDetailProf"},
    {Pages::mails, "friend", 8, "mailsPage"},
    {Pages::article, "friend", 9, "articlePage"},
    {Pages::send_mail, "friend", 10, "sendMail"},
    {Pages::friend_profile, "friend", 11, "friendProfile"},
    {Pages::my_etc, "etc", 0, "myEtc"},
    {Pages::setting, "etc", 1, "settingPage"},
    {Pages::info, "etc", 2, "infoPage"},
    {Pages::rules, "etc", 3, "rulesPage"},
    {Pages::credit, "etc", 4, "creditPage"},
    {Pages::story, "etc", 5, "storyPage"},
    {Pages::monster_list, "etc", 6, "monsterList"},
    {Pages::monster_detail, "etc", 7, "monsterDetail"},
    {Pages::sound, "etc", 8, "soundPage"},
    {Pages::change_code_output, "etc", 9, "changeCodeOutput"},
    {Pages::alert, "etc", 10, "alertPage"},
    {Pages::campaign_code_input, "etc", 11, "campaignCodeInput"},
};

TEST(Pages, EachNameStandsForItsRegistryRowAndKeepsItsStoredNumber) {
  for (const Row& r : kRows) {
    // The checks are the same lines for every row, so a failure needs the page's name to be
    // traced.
    SCOPED_TRACE(std::string(r.page.name));
    EXPECT_EQ(r.page.category, r.category);
    EXPECT_EQ(r.page.num, r.num);
    // An ASSERT, because the next statement uses the number as an index and must not run with one
    // outside the table.
    ASSERT_TRUE(contentsSetUp::has(r.page.category, r.page.num));
    // For gacha_movie this is index 3 of the "gacha" table, the row whose clip is gachaMoviePage.
    const auto& entry = contentsSetUp::table(r.page.category)[static_cast<size_t>(r.page.num)];
    EXPECT_EQ(entry.clip, r.clip);
    EXPECT_EQ(entry.page, r.page.name) << "the row's controller class is the one the name names";
  }
}

TEST(Pages, TheNamesCoverEveryRowOnce) {
  size_t rows = 0;
  for (auto category : contentsSetUp::categories()) rows += contentsSetUp::table(category).size();
  // Equal sizes alone prove little: one page listed twice and another left out would still give
  // 75. The two sets below rule that out.
  EXPECT_EQ(Pages::all.size(), rows);
  EXPECT_EQ(std::size(kRows), rows);
  std::set<std::pair<std::string_view, int>> addresses;
  std::set<std::string_view> names;
  for (const PageAddress& p : Pages::all) {
    // A set drops duplicates, so two names that shared ("game", 5) would leave 74 addresses
    // against 75 rows. The number alone can't serve as the key, as it starts again at 0 in each
    // category.
    addresses.insert({p.category, p.num});
    names.insert(p.name);
  }
  EXPECT_EQ(addresses.size(), rows);
  EXPECT_EQ(names.size(), rows);
}

TEST(Pages, ARequestByNameIsTheNumericRequestWithTheTransitionsName) {
  testsupport::FakePageShell shell;
  // Overloads are looked up in the static type, so calls through this reference use the forms that
  // PageShell offers, not those visible in the fake.
  qwd::PageShell& game = shell;
  // Sent without a transition, and expected below in the form that pageChange gives when it gets
  // none either.
  game.autoPageChange(Pages::game_city_battle);
  game.autoPageChange(Pages::mails, qwd::Transition::left);
  game.autoPageChange(Pages::regist_page, qwd::Transition::right);
  game.autoPageChange(Pages::gacha_movie, qwd::Transition::gacha);
  // Comparing whole vectors also checks the order of the requests and that each was recorded
  // exactly once.
  EXPECT_EQ(shell.calls,
            (std::vector<std::string>{testsupport::pageChange(qwd::Pages::game_city_battle),
                                      testsupport::pageChange(qwd::Pages::mails, qwd::Transition::left),
                                      testsupport::pageChange(qwd::Pages::regist_page, qwd::Transition::right),
                                      testsupport::pageChange(qwd::Pages::gacha_movie, qwd::Transition::gacha)}));
  // Transitions travel on as strings, so each name must be one that pageChanger knows. The values
  // are listed by hand: a new Transition is tested only once it is added here.
  for (auto t : {qwd::Transition::normal, qwd::Transition::left, qwd::Transition::right, qwd::Transition::gacha})
    EXPECT_TRUE(qwd::pageChanger::isKnown(qwd::transitionName(t))) << qwd::transitionName(t);
}

}  // namespace
