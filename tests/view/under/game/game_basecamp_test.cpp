// The base camp: the guild button waits for its story event, and the weekly
// ranking shows only the teams there are, with their nicknames escaped.
#include "view/under/game/game_basecamp.h"

#include <gtest/gtest.h>

#include "PageFixture.h"

namespace {

using qwd::game_basecamp;

class BasecampTest : public testgame::PageFixture {};

TEST_F(BasecampTest, TheGuildButtonWaitsForItsStoryEvent) {
  signInOffline();
  open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("ranking")->visible(); }));
  EXPECT_FALSE(clip->child("guild")->visible());
  EXPECT_TRUE(clip->child("training")->visible());
}

TEST_F(BasecampTest, TheTrainingLinkAsksFirst) {
  signInOffline({{"situation", platform::Record{{"storyEvents", platform::Record{{"C_cailum_event_guild_open", true}}}}}});
  open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("guild")->visible(); }));
  tapOn(clip->child("training"));
  driver.advance(100);
  ASSERT_TRUE(shows(*shell.menu, game_basecamp::ASK_TRAINING));
  tapDialog(*shell.menu, "btn0");
  EXPECT_EQ(shell.calls.back(), "autoPageChange game 13 left");
}

TEST(BasecampRanking, EscapesTheNickname) {
  EXPECT_EQ(game_basecamp::rankLine(0, "<font color='#ff0000'>x</font>"),
            "第1位 &lt;font color='#ff0000'&gt;x&lt;/font&gt;");
}

TEST_F(BasecampTest, FewerThanThreeTeamsHideTheEmptyRowsAndNicknamesShowAsTyped) {
  auto popup = platform::Library::instance().createAs<platform::MovieClip>("paraRankingMc");
  qwd::PartyObject team;
  team.user.name_id = "<b>ボブ</b>";
  team.user.totalValueOfMainTeam = 1234;
  team.leader.lv = 12;
  team.user.last_login = platform::Date{1420070400000};  // 2015-01-01 09:00 in Tokyo
  game_basecamp::fillRanking(*popup, {team});
  EXPECT_TRUE(popup->child("thum0")->visible());
  EXPECT_EQ(popup->childAs<platform::TextField>("thum0.name_id")->text(), "第1位 <b>ボブ</b>");
  EXPECT_EQ(popup->childAs<platform::TextField>("thum0.score")->text(), "1234");
  EXPECT_EQ(popup->childAs<platform::TextField>("thum0.date")->text(), "2015/01/01");
  EXPECT_FALSE(popup->child("thum1")->visible());
  EXPECT_FALSE(popup->child("thum2")->visible());
}

TEST_F(BasecampTest, TheRankingSendsTheTeamTotalFirstAndOpensThePopup) {
  signUpOnServer();
  auto& p = open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("ranking")->visible(); }, 30000));
  tapOn(clip->child("ranking"));
  ASSERT_TRUE(until([&] { return p.rankingPopup() != nullptr; }, 30000));
  EXPECT_EQ(callsTo("users/updateTotalValueOfMainTeam"), 1u);
  EXPECT_TRUE(shows(*shell.menu, game_basecamp::RANKING_TITLE));
  tapOn(p.rankingPopup()->child("clBtn"));
  driver.advance(100);
  EXPECT_FALSE(p.rankingPopup());
}

}  // namespace
