/*
 * Drives the list of players at one place and the profile opened from it, through taps on the page
 * clip. The two pages share a player through TempStore: a tapped row leaves him in selectedPlayer
 * and his username in the page parameters. The first test follows that path from the list; the
 * second fills both itself, so that it can show a player with altered values. Rows and profiles
 * arrive some time after a visit, so each test waits for them before it looks or taps.
 */
#include "view/under/game/game_players.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "view/under/friend/FriendPageFixture.h"
#include "view/under/game/game_detail_prof.h"
#include "view/under/friend/profileCard.h"
#include "view/under/game/game_ranking.h"
#include "utils/friends/friendRequestRules.h"

namespace {

using qwd::TempStore;

class OtherPlayersTest : public testfriend::FriendPageFixture {
 protected:
  // Compares the name shown in the row, not the list's data, and gives null when no row matches,
  // so a test can state presence or absence directly.
  std::shared_ptr<platform::DisplayObjectContainer> rowNamed(const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows,
                                                             const std::string& name) {
    for (const auto& r : rows)
      if (textIn(*r, "name_id") == name) return r;
    return nullptr;
  }
};

// The tavern's players, ordered and kept; a row opens the profile with the
// player; the game tab's memory is left alone.
TEST_F(OtherPlayersTest, TheTavernListsThePlayersOfThePlaceAndOpensTheirProfile) {
  signUpPlayer();
  // A marker set before the visit; if opening the page replaced the game tab's record, it would be
  // missing below.
  TempStore::appData.at("game").mutableRecord().set("kept", true);
  auto& bar = visit<qwd::game_players>("gamePlayersPage");
  // Without this wait the absence check on the other place's player would pass on a list still
  // empty.
  ASSERT_TRUE(until([&] { return !bar.rows().empty(); }));
  EXPECT_EQ(textOf("title"), "酒場");
  EXPECT_TRUE(TempStore::appData.get("game")["kept"].truthy()) << "the game tab's memory stays";
  EXPECT_EQ(bar.sortParam(), "init");
  EXPECT_TRUE(rowNamed(bar.rows(), "ミオ"));
  EXPECT_FALSE(rowNamed(bar.rows(), "ソラ")) << "a player of another place is not in this tavern";
  tap("sortBtn");
  std::shared_ptr<platform::DisplayObjectContainer> popup;
  for (const auto& c : clip->children())
    if (c->symbol() && c->symbol()->name == "itemSortPage") popup = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c);
  ASSERT_TRUE(popup);
  tapOn(popup->findChild("btn2"));
  EXPECT_EQ(bar.sortParam(), "lvheight");
  // Row 0 must show the level of list entry 0, so the sort has to reorder the rows and the data
  // together.
  EXPECT_EQ(textIn(*bar.rows()[0], "params.txt_data"), platform::numberToText(bar.list()[0].user.level));
  // Equal levels may stand side by side, hence "not less than" and no strict order.
  for (size_t i = 1; i < bar.list().size(); ++i) EXPECT_GE(bar.list()[i - 1].user.level, bar.list()[i].user.level);
  EXPECT_EQ(qwd::LocalKVS::load("_sortConfig-game_players").textOr(""), "lvheight");
  driver.advance(1500);
  tapOn(bar.rows()[0]->findChild("btn"));
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::game_detail_prof, qwd::Transition::left)));
  ASSERT_TRUE(TempStore::selectedPlayer);
  EXPECT_EQ(TempStore::getParamsFromPrevPage().get("select_item_id").textOr(""), TempStore::selectedPlayer->user.username);
  tap("prevBtn");
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::game_bar, qwd::Transition::right)));
}

// The request rules on another player's profile, and the large card view,
// which takes the page's taps and goes with the page.
TEST_F(OtherPlayersTest, TheProfileAsksThroughTheRequestRules) {
  signUpPlayer();
  auto& bar = visit<qwd::game_players>("gamePlayersPage");
  ASSERT_TRUE(until([&] { return !bar.rows().empty(); }));
  // A copy, not a reference: the iterator found below is used again after other pages have been
  // visited, when the list page may be gone.
  auto players = bar.list();
  auto near = std::find_if(players.begin(), players.end(), [](const auto& p) { return p.user.name_id == "ミオ"; });
  ASSERT_NE(near, players.end());
  // The same player as the list built him when he stood five levels higher.
  qwd::PartyObject high = *near;
  // Five levels above the own one is already too many: at own level 1, a player at level 6 is
  // refused. The unaltered player is accepted further down.
  high.user.level = qwd::Me::my->level + 5;
  high.user.name_id = "<b>リン</b>";

  // The altered player travels only through this field; the parameters carry no more than his
  // username.
  TempStore::selectedPlayer = high;
  auto& far = visit<qwd::game_detail_prof>("gameDetailProf", platform::Record{{"select_item_id", high.user.username}});
  ASSERT_TRUE(until([&] { return far.ready(); }));
  EXPECT_EQ(textOf("name_id"), "<b>リン</b>") << "a nickname shows as written";
  tap("btn0");
  EXPECT_TRUE(dialogShows(qwd::friendRequestRules::LEVEL));
  // Taps the refusal away, so that the next tap reaches the page and not the dialog.
  tapOn(dialogBox(*clip));

  tap("img");
  ASSERT_TRUE(far.card()->largeOpen());
  EXPECT_TRUE(lastCall("outUnderMenu"));
  // The same button brought up the refusal a moment ago, so no dialog now means that the tap never
  // reached it.
  tap("btn0");
  EXPECT_FALSE(dialogBox(*clip)) << "the dimming layer takes the taps";
  // Closes the page with the large card still open, the case in which its layers could be left on
  // the clip.
  closePage();
  EXPECT_FALSE(named(*clip, "largeCard")) << "the view goes with the page";
  EXPECT_FALSE(named(*clip, "blockLayer"));
  EXPECT_TRUE(lastCall("inUnderMenuWithSoundReset"));

  TempStore::selectedPlayer = *near;
  auto& ok = visit<qwd::game_detail_prof>("gameDetailProf",
                                          platform::Record{{"select_item_id", near->user.username}, {"setting", "kept"}});
  ASSERT_TRUE(until([&] { return ok.ready(); }));
  tap("btn0");
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::send_mail, qwd::Transition::left)));
  ASSERT_TRUE(TempStore::appDataFriend.selectedFriend);
  EXPECT_EQ(TempStore::appDataFriend.selectedFriend->user.username, near->user.username);
  EXPECT_TRUE(TempStore::appDataFriend.isRequest);
  EXPECT_EQ(TempStore::getParamsFromPrevPage().get("setting").textOr(""), "kept") << "handed on to the compose page";
}

}  // namespace
