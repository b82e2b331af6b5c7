/*
 * Drives the pages on which one player meets others: number search, tavern list, profile, friend
 * request, greeting and training ranking. The steps run in order on one server and build on each
 * other: the first signs up two accounts with training records and plays on as the second, the
 * search step sends the request that a later step expects to be refused, and the ranking step
 * reads both records back. The helpers wait for rows, dialogs and profiles, since these arrive
 * some time after their page is reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "Accounts.h"
#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "models/statics/Training.h"
#include "platform/display/MovieClip.h"
#include "utils/friends/friendRequestRules.h"
#include "view/under/friend/friend_profile.h"
#include "view/under/friend/friend_search.h"
#include "view/under/friend/profileCard.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/game_bar.h"
#include "view/under/game/game_detail_prof.h"
#include "view/under/game/game_players.h"
#include "view/under/game/game_ranking.h"

namespace playthrough {
namespace {

// Waits for the list page `T` to show rows and for them to slide in.
template <class T>
T& listShown(Playthrough& t, const std::string& moment) {
  // The page is looked up again on each pass, as the wait may begin before the page of type T is
  // in place.
  T* page = nullptr;
  EXPECT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(20);
        page = shownPage<T>(t);
        return page && !page->rows().empty();
      },
      20000))
      << "no rows on " << t.page();
  t.play(1500);
  t.checkLayout(moment);
  return *page;
}

// The row whose nickname reads `name`; null when none does.
std::shared_ptr<platform::DisplayObjectContainer> rowNamed(
    const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows, const std::string& name) {
  // The first match wins, so of two players with the same nickname just the upper one can be
  // reached by name.
  for (const auto& r : rows)
    if (r->childAs<platform::TextField>("name_id")->text() == name) return r;
  return nullptr;
}

// Waits for a dialog of the page reading `text`.
void dialogReads(Playthrough& t, const std::string& text) {
  // A fatal assertion leaves this helper alone, not the step that called it; a caller that goes on
  // to touch the dialog has to test for the failure itself.
  ASSERT_TRUE(t.pageDialogShows(text))
      << "a dialog reading " << text;
  t.checkLayout("dialog-" + t.page() + "-" + text);
}
void tapNoticeAway(Playthrough& t, const std::string& text) {
  dialogReads(t, text);
  if (::testing::Test::HasFatalFailure()) return;
  // A notice is closed by a tap on the box as a whole, where a question is answered through its
  // btn0.
  t.tapOn(Playthrough::dialogBox(*t.game->setup->contents()));
  t.play(200);
}

// Opens the profile of the players list's or the ranking's row `row` and
// waits until it is shown.
void openProfile(Playthrough& t, const std::shared_ptr<platform::DisplayObjectContainer>& row) {
  // rowNamed gives null for a name that is not listed, and this stops the helper before the null
  // row is used.
  ASSERT_TRUE(row);
  t.tapOn(row->findChild("btn"));
  t.reach("gameDetailProf");
  auto* profile = shownPage<qwd::game_detail_prof>(t);
  // Reaching the page shows that the page change is done, not that the profile is filled in, so
  // ready() is waited for before the layout is looked at.
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return profile->ready(); }, 20000));
  t.checkLayout("gameDetailProf-" + t.text("name_id"));
}

// The training competition's ranking button works once every trial of the
// category is passed.
void passEveryTrial(Playthrough& t) {
  // The trials are picked from the training table by category and type, so trials added there are
  // passed as well without a change here.
  std::vector<std::string> trials;
  for (const auto& row : qwd::Training::instances())
    if (row->category == "battle" && row->typeOfTraining == "trial") trials.push_back(row->staticID.str());
  t.settle(qwd::Me::my->markEventsPlayed(trials));
}

// A player in the first village meets the others of the stand-in: a player
// found by number and asked at once; on the next day the tavern's players
// (a profile with its large card view; a friend request written and sent;
// the player found the day before, already asked; a player five levels
// higher), his own greeting changed and seen again, and the training ranking paged by the server from around his
// own rank to the top and by the other key, with a ranked player's profile.
Account jiro;
// The account jiro is filled by the first step and used again at the end of the second to sign the
// same player in anew, so neither step can be moved or left out alone.
const Step kOtherPlayers[] = {
    {"a rival's and the player's training records", [](Playthrough& t) {
       signUpEarlier(t, "さぶろう", [&] {
         passEveryTrial(t);
         // The 83456 is a time in milliseconds: 60000 for one minute and 23456 for 23.456 seconds.
         // The ranking step expects this row to read 0:01:23.456.
         t.settle(qwd::Me::my->setRecord("trainingBattle", 3, 12, 980, 83456, 90000));
       });
       jiro = signUpEarlier(t, "じろう", [&] {
         passEveryTrial(t);
         // The first three figures after the name are each lower than the rival's, and the ranking
         // step expects this player at rank 2. His time of 3723004 ms is 1 h 2 min 3.004 s, much
         // slower than the rival's.
         t.settle(qwd::Me::my->setRecord("trainingBattle", 2, 7, 640, 3723004, 95000));
       });
       playAs(t, jiro);
     }},
    {"a player found by number", [](Playthrough& t) {
       t.openTab(4);
       t.tap("btn1");
       t.reach("friendSearch");
       t.tap("searchBtn");
       t.play(300);
       t.type("searchIDPage.sname", "000000012");
       t.tap("searchIDPage.btn0");
       auto* search = shownPage<qwd::friend_search>(t);
       // The result stays null until the answer to the search is in, and the steps below read the
       // name and the button from it.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return search->result() != nullptr; }, 20000));
       t.play(300);
       t.checkLayout("friendSearch-found");
       EXPECT_EQ(search->result()->childAs<platform::TextField>("name_id")->text(), "ケン");
       t.tapOn(search->result()->findChild("btn1"));
       tapNoticeAway(t, qwd::friend_search::SENT);
       t.tap("prevBtn");
       t.reach("myFriend");
       // The next day: the player's record, read at sign-in, names those he asked.
       playAs(t, jiro);
     }},
    {"the tavern's players", [](Playthrough& t) {
       // The event is recorded as played directly instead of being talked through, before the
       // tavern is opened.
       t.settle(qwd::Me::my->markEventsPlayed({"A1_P1_Bar_radios_01"}));
       t.game->autoPageChange(qwd::Pages::game_bar);
       t.reach("gameBarPage");
       auto* bar = waitForTalker<qwd::game_bar>(t);
       ASSERT_TRUE(bar) << "the bartender waits";
       t.tapOn(bar->events()->talker());
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach("gamePlayersPage");
       auto& players = listShown<qwd::game_players>(t, "gamePlayersPage-rows");
       EXPECT_EQ(t.text("title"), qwd::game_players::TITLE);
       EXPECT_TRUE(rowNamed(players.rows(), "ミオ"));
     }},
    {"a profile and its large card", [](Playthrough& t) {
       openProfile(t, rowNamed(shownPage<qwd::game_players>(t)->rows(), "ミオ"));
       EXPECT_EQ(t.text("name_id"), "ミオ");
       t.tap("img");
       t.play(1500);
       auto* profile = shownPage<qwd::game_detail_prof>(t);
       ASSERT_TRUE(profile->card()->largeOpen());
       t.checkLayout("gameDetailProf-large-card");
       t.tap("largeClose");
       t.play(300);
       EXPECT_FALSE(profile->card()->largeOpen());
     }},
    {"a friend request", [](Playthrough& t) {
       t.tap("btn0");
       t.reach("sendMail");
       EXPECT_EQ(t.text("subject"), "友人申し込み");
       EXPECT_EQ(t.text("name_id"), "ミオ");
       t.tap("btn0");
       dialogReads(t, "ミオさんにメッセージを送信しますか？");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach("gamePlayersPage");
     }},
    {"the request rules", [](Playthrough& t) {
       // The list is waited for and its reference taken anew after each return, rather than kept
       // across a page change.
       auto& players = listShown<qwd::game_players>(t, "gamePlayersPage-again");
       openProfile(t, rowNamed(players.rows(), "ケン"));
       t.tap("btn0");
       tapNoticeAway(t, qwd::friendRequestRules::REQUESTED);
       t.tap("prevBtn");
       t.reach("gamePlayersPage");
       auto& again = listShown<qwd::game_players>(t, "gamePlayersPage-back");
       std::shared_ptr<platform::DisplayObjectContainer> higher;
       // The entries of list() and rows() share their index, so the level is read from the data
       // and the row of the same index is tapped. With an own level of 3, the first player of
       // level 8 or more is taken.
       for (size_t i = 0; i < again.list().size() && !higher; ++i)
         if (again.list()[i].user.level >= qwd::Me::my->level + 5) higher = again.rows()[i];
       ASSERT_TRUE(higher) << "a player five levels higher sits in the tavern";
       openProfile(t, higher);
       t.tap("btn0");
       tapNoticeAway(t, qwd::friendRequestRules::LEVEL);
       t.tap("prevBtn");
       t.reach("gamePlayersPage");
       listShown<qwd::game_players>(t, "gamePlayersPage-last");
     }},
    {"the own greeting", [](Playthrough& t) {
       t.openTab(4);
       EXPECT_EQ(t.text("mt3"), "プロフィール");
       t.tap("btn3");
       t.reach("friendProfile");
       t.type("body", "はじめまして！訓練仲間を探しています。");
       t.tap("btn0");
       dialogReads(t, qwd::friend_profile::ASK);
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach("myFriend");
       t.tap("btn3");
       t.reach("friendProfile");
       // The page was left and opened again, so the text comes from the saved greeting and not
       // from the field typed into above.
       EXPECT_EQ(t.text("body"), "はじめまして！訓練仲間を探しています。") << "shown again on reopening";
       t.tap("prevBtn");
       t.reach("myFriend");
     }},
    {"the training ranking", [](Playthrough& t) {
       t.game->autoPageChange(qwd::Pages::game_basecamp);
       t.reach("gameBasecampPage");
       t.driver.advance(2000);
       t.tap("training");
       t.tapDialog(*t.game->menu_layer, "btn0");
       t.reach("gameTrainingRoomPage");
       // The button belongs to content that can appear after the room's page is reached, so it is
       // polled for before the tap.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(50); return t.game->setup->contents()->findChild("timeAttack.rankingBtn") != nullptr; }, 10000));
       t.tap("timeAttack.rankingBtn");
       t.reach("gameRankingPage");
       auto& ranking = listShown<qwd::game_ranking>(t, "gameRankingPage-myself");
       EXPECT_EQ(ranking.mode(), "myself");
       EXPECT_EQ(t.text("title"), qwd::game_ranking::TITLE_SCORE);
       auto own = rowNamed(ranking.rows(), "じろう");
       ASSERT_TRUE(own);
       EXPECT_TRUE(own->findChild("myLine")->visible());
       EXPECT_EQ(own->childAs<platform::TextField>("ranking")->text(), "2");
       t.tap("changeBtn");
       // The mode is polled because the server pages this ranking: the list from the top comes
       // with a later answer, not with the tap.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return ranking.mode() == "top"; }, 20000));
       t.play(1500);
       t.checkLayout("gameRankingPage-top");
       t.tap("sortBtn");
       t.play(300);
       t.checkLayout("gameRankingPage-sort");
       std::shared_ptr<platform::DisplayObject> combo;
       // The sort dialog is told from the page's other children by the symbol it is made from; its
       // btn1 chooses the combo key.
       for (const auto& c : t.game->setup->contents()->children())
         if (c->symbol() && c->symbol()->name == "itemSortPage")
           combo = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c)->findChild("btn1");
       ASSERT_TRUE(combo);
       t.tapOn(combo);
       // Both conditions are needed: the key alone does not show that rows are there, and the
       // rival's row is looked up right after.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return ranking.sortParam() == "combo" && !ranking.rows().empty(); }, 20000));
       t.play(1500);
       t.checkLayout("gameRankingPage-combo");
       EXPECT_EQ(t.text("title"), qwd::game_ranking::TITLE_COMBO);
       auto rival = rowNamed(ranking.rows(), "さぶろう");
       ASSERT_TRUE(rival);
       EXPECT_EQ(rival->childAs<platform::TextField>("time")->text(), "0:01:23.456");
       openProfile(t, rival);
       t.tap("prevBtn");
       t.reach("gameRankingPage");
       // Opening a profile and coming back must not drop the chosen sort key.
       EXPECT_EQ(shownPage<qwd::game_ranking>(t)->sortParam(), "combo") << "the kept key";
     }},
};

// The suite for the server alone is used because search, requests and rankings need the other
// players it holds.
TEST_P(OnlinePlaythrough, OtherPlayers) { walk(join(kOtherPlayers)); }

}  // namespace
}  // namespace playthrough
