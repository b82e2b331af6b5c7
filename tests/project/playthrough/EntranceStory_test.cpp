#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Playthrough.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "models/statics/Animation.h"
#include "platform/display/Library.h"
#include "view/under/my_game.h"

namespace playthrough {
namespace {

// After the tutorial the new player reaches the first village's entrance,
// sees the news and the mail mark, and goes on through the area map to the
// first road, whose entrance holds the departure movie: the person starts it
// from the quest bar, watches it to its end and starts the road's first
// mission. The map's move to the road is not built here: the step moves the
// player as the map does and opens the entrance through the page changer.
// The entrance's page controller while the entrance is shown.
qwd::my_game* entrance(Playthrough& t) { return dynamic_cast<qwd::my_game*>(t.game->setup->clc()); }
// Against the stand-in the news window reads the stand-in's feed.
const Step kNewsAddress[] = {
    {"the news address", [](Playthrough& t) {
       if (t.online()) qwd::my_game::urlToLatestNews = t.server->settings()["urlToLatestNews"].asText();
     }},
};
const Step kEntranceStory[] = {
    {"the village's entrance", [](Playthrough& t) {
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return t.text("title") == "ダズィー村の入口";
           },
           20000));
       // The news is marked read on the server before its window opens.
       EXPECT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return qwd::Me::my->hasEventPlayed("hasNewsRead");
           },
           10000));
       t.driver.advance(500);
       EXPECT_FALSE(t.onPage("under.questBarBase")->visible()) << "a cleared village shows no quest bar";
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed("finishedTutorial"));
       auto news = overlayWith(*t.game->menu_layer, "closeBtn");
       ASSERT_TRUE(news) << "the account's first visit opens the news";
       EXPECT_TRUE(t.hasText(*news, "- 新着情報 -"));
       if (t.online()) {
         ASSERT_TRUE(t.loop.runUntil(
             [&] {
               t.driver.advance(10);
               return t.hasText(*news, "冒険者ギルドからのお知らせ");
             },
             20000))
             << "the stand-in's news are listed";
       }
       t.shot("entrance-news");
       t.tapOn(news->child("closeBtn"));
       t.driver.advance(100);
       EXPECT_FALSE(overlayWith(*t.game->menu_layer, "closeBtn"));
       // A server greets the new nickname with a notice, which shows at once.
       EXPECT_EQ(t.onPage("mail")->visible(), t.online()) << "a new player's mail: the welcome notice alone";
     }},
    {"the area map", [](Playthrough& t) {
       t.tap("under.btn4");
       t.reach("gameMapPage");
     }},
    {"a mail arrives", [](Playthrough& t) {
       if (!t.online()) return;
       auto sent = qwd::Message::post("ようこそ", "冒険の始まりです。", {qwd::Me::my->username()}, false);
       ASSERT_TRUE(t.loop.runUntil([&] { return !sent.isPending(); }, 10000));
       ASSERT_TRUE(sent.isFulfilled()) << sent.error().message();
       // Counted as the sign-in counts it: the operator's welcome notice
       // of the chosen nickname, and this one.
       auto count = t.game->facade()->getNumOfNewMessages();
       ASSERT_TRUE(t.loop.runUntil([&] { return !count.isPending(); }, 10000));
       ASSERT_TRUE(count.isFulfilled());
       EXPECT_EQ(count.value(), 2);
     }},
    {"the first road's entrance", [](Playthrough& t) {
       auto moved = qwd::Me::my->setCurrentPosition(0, 1);
       ASSERT_TRUE(t.loop.runUntil([&] { return !moved.isPending(); }, 10000));
       ASSERT_TRUE(moved.isFulfilled()) << moved.error().message();
       t.game->autoPageChange(qwd::Pages::my_game);
       t.reach("myGame");
       barReads(t, "イベント");
       EXPECT_EQ(t.text("title"), "ダズィー街道の入口");
       EXPECT_EQ(t.onPage("mail")->visible(), t.online()) << "the mail mark shows the unread mail";
       if (t.online()) {
         EXPECT_EQ(t.text("mail.c.counter"), "2");
       }
       t.shot("entrance-mail");
     }},
    {"the entrance's story event", [](Playthrough& t) {
       t.tap("under.questBarBase");
       answerYes(t, "イベントを開始しますか？");
       if (t.HasFatalFailure()) return;
       std::shared_ptr<platform::MovieClip> movie;
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             movie = entrance(t) ? entrance(t)->eventMovie() : nullptr;
             return movie && movie->parent();
           },
           10000))
           << "the story movie plays";
       // Built from the downloaded file (the stand-in's resources here), not
       // from the library's symbol of the same event.
       const auto file = qwd::Animation::findOneBySID("anim_departure");
       ASSERT_TRUE(file && file->loaderCompleted) << "the animation file was read";
       EXPECT_EQ(movie->totalFrames(), file->loaderCompleted->main()->frames);
       EXPECT_NE(movie->totalFrames(), platform::Library::instance().createAs<platform::MovieClip>("mov_departure")->totalFrames());
       t.driver.advance(500);
       t.shot("entrance-story-movie");
       barReads(t, "0P / " + std::to_string(t.game->facade()->currentPlaceObject().mission.size()) + "P");
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed("A1_P2_departure"));
       EXPECT_FALSE(movie->parent()) << "taken off at its end";
       t.driver.advance(1500);
     }},
};

TEST_P(Playthrough, TheEntrancesStoryEvent) {
  // The news address is set once the client has read its settings.
  const std::vector<Step>& start = newPlayer();
  walk(join(std::vector<Step>(start.begin(), start.begin() + 1), kNewsAddress,
            std::vector<Step>(start.begin() + 1, start.end()), kEntranceStory, std::vector<Step>{theFirstMission()}));
}

}  // namespace
}  // namespace playthrough
