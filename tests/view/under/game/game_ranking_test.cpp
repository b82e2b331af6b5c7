#include "view/under/game/game_ranking.h"

#include <gtest/gtest.h>

#include "DevServer.h"
#include "models/io/LocalKVS.h"
#include "view/under/friend/FriendPageFixture.h"

namespace {

using qwd::TempStore;

class RankingPageTest : public testfriend::FriendPageFixture {
 protected:
  void record(double score, double combo, double comboTime) {
    auto set = qwd::Me::my->setRecord("trainingBattle", 1, combo, score, comboTime, 60000);
    ASSERT_TRUE(settle(set));
    ASSERT_TRUE(set.isFulfilled()) << set.error().message();
  }
  const platform::Record setting{{"setting", platform::Record{{"staticID", "tr-c"}, {"category", "battle"}}}};
};

// Around the own rank first, then from the top and back; the key switch is
// kept; each row names its rank, combo and score or time, its medal and
// the own row; a row hands the competition on with the player.
TEST_F(RankingPageTest, ModesKeysAndRowsFromTheServer) {
  Player a = signUpPlayer();
  record(500, 7, 83456);
  signUpPlayer();
  record(900, 3, 3723004);
  switchTo(a);
  auto& ranking = visit<qwd::game_ranking>("gameRankingPage", setting);
  ASSERT_TRUE(until([&] { return ranking.rows().size() == 2; }));
  EXPECT_EQ(textOf("title"), "スコアランキング");
  EXPECT_EQ(ranking.mode(), "myself");
  EXPECT_EQ(ranking.lastQuery().from, 1);
  EXPECT_FALSE(clip->findChild("nextP")->visible());
  EXPECT_FALSE(clip->findChild("prevP")->visible());
  const auto& first = *ranking.rows()[0];
  EXPECT_EQ(textIn(first, "ranking"), "1");
  EXPECT_EQ(textIn(first, "timeout"), "スコア:");
  EXPECT_EQ(textIn(first, "time"), "900");
  EXPECT_EQ(first.childAs<platform::MovieClip>("img")->currentFrame(), 4);
  EXPECT_FALSE(first.child("myLine")->visible());
  EXPECT_TRUE(ranking.rows()[1]->child("myLine")->visible()) << "the own row is marked";
  EXPECT_EQ(ranking.rows()[1]->childAs<platform::MovieClip>("img")->currentFrame(), 3);

  auto waitFor = [&](size_t n) { ASSERT_TRUE(until([&] { return ranking.loadsShown() == n; })); };
  tap("changeBtn");
  waitFor(2);
  EXPECT_EQ(ranking.mode(), "top");
  EXPECT_EQ(ranking.lastQuery().perPage, 25);
  ASSERT_EQ(ranking.rows().size(), 2u);
  EXPECT_TRUE(clip->findChild("nextP")->visible()) << "the top pages on, rows or not";
  tap("nextP");
  waitFor(3);
  EXPECT_EQ(ranking.page(), 2);
  EXPECT_TRUE(ranking.rows().empty());
  EXPECT_TRUE(clip->findChild("prevP")->visible());

  tap("sortBtn");
  std::shared_ptr<platform::DisplayObjectContainer> popup;
  for (const auto& c : clip->children())
    if (c->symbol() && c->symbol()->name == "itemSortPage") popup = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c);
  ASSERT_TRUE(popup);
  tapOn(popup->findChild("btn1"));
  waitFor(4);
  ASSERT_EQ(ranking.rows().size(), 2u);
  EXPECT_EQ(ranking.page(), 1) << "a new key starts from page 1";
  EXPECT_EQ(ranking.mode(), "top") << "in the same mode";
  EXPECT_EQ(textOf("title"), "MaxComboランキング");
  EXPECT_EQ(textIn(*ranking.rows()[0], "time"), "0:01:23.456");
  EXPECT_EQ(textIn(*ranking.rows()[0], "timeout"), "タイム:");
  EXPECT_EQ(qwd::LocalKVS::load("_sortConfig-game_ranking").textOr(""), "combo");

  driver.advance(1500);
  tapOn(ranking.rows()[1]->findChild("btn"));
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::game_detail_prof, qwd::Transition::left)));
  const auto handed = TempStore::getParamsFromPrevPage();
  EXPECT_EQ(handed.get("setting")["category"].textOr(""), "battle");
  ASSERT_TRUE(TempStore::selectedPlayer);
  EXPECT_EQ(handed.get("select_item_id").textOr(""), TempStore::selectedPlayer->user.username);

  auto& again = visit<qwd::game_ranking>("gameRankingPage", setting);
  ASSERT_TRUE(until([&] { return again.rows().size() == 2; }));
  EXPECT_EQ(again.sortParam(), "combo") << "the key is kept";
  EXPECT_EQ(again.mode(), "myself");
}

// Row k stands at k × the row height + 200. Two seconds after the rows, the
// list scrolls by itself in 1 s to bring the own row to 200 px below the
// first row's place (offset position × row height − 200); an own row at
// the top scrolls nothing.
TEST_F(RankingPageTest, TheListScrollsToTheOwnRowTwoSecondsLater) {
  struct Case {
    double ownScore;
    size_t ownAt;
  };
  Player first = signUpPlayer();
  record(900, 3, 0);
  signUpPlayer();
  record(700, 5, 0);
  Player third = signUpPlayer();
  record(500, 7, 0);
  for (const Case c : {Case{500, 2}, Case{900, 0}}) {
    SCOPED_TRACE(c.ownAt);
    switchTo(c.ownAt == 0 ? first : third);
    auto& ranking = visit<qwd::game_ranking>("gameRankingPage", setting);
    ASSERT_TRUE(until([&] { return ranking.rows().size() == 3; }));
    const double rowHeight = ranking.rows()[0]->height();
    for (size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(ranking.rows()[k]->y(), static_cast<double>(k) * rowHeight + 200);
    EXPECT_TRUE(ranking.rows()[c.ownAt]->child("myLine")->visible());
    auto area = clip->child("addArea");
    driver.advance(1900);
    EXPECT_EQ(area->y(), 0) << "nothing moves for two seconds";
    driver.advance(1300);
    EXPECT_DOUBLE_EQ(area->y(), c.ownAt == 0 ? 0 : -(static_cast<double>(c.ownAt) * rowHeight - 200));
  }
}

// Until the first request has been shown no control reacts, not even back;
// the retry's tap asks again and then the page works.
TEST_F(RankingPageTest, NoControlReactsBeforeTheFirstLoad) {
  signUpPlayer();
  record(500, 7, 0);
  server->faults().set(devserver::FaultSwitch::Kind::NG, "player/loadUsersOrderedByRank", 1);
  auto& ranking = visit<qwd::game_ranking>("gameRankingPage", setting);
  ASSERT_TRUE(until([&] { return lastCall("loadingOut"); }));
  for (const char* control : {"prevBtn", "sortBtn", "changeBtn"}) tap(control);
  driver.advance(100);
  EXPECT_TRUE(lastCall("loadingOut")) << "back, sort and the mode wait for the list";
  EXPECT_EQ(ranking.mode(), "myself");
  ASSERT_TRUE(shell.tapRetry());
  ASSERT_TRUE(until([&] { return ranking.loadsShown() == 1; }));
  tap("prevBtn");
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::game_training_room, qwd::Transition::right)));
}

}  // namespace
