// The base camp: the guild button waits for its story event, and the weekly
// ranking shows only the teams there are, with their nicknames escaped, and
// opens offline with the player's own team.
#include "view/under/game/game_basecamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "PageFixture.h"
#include "platform/display/BitmapData.h"

namespace {

using qwd::game_basecamp;

class BasecampTest : public testgame::PageFixture {};

// The ranking button serves as the sign that the page has finished setting up. Without that wait,
// a hidden guild button could just mean that nothing has been shown yet.
TEST_F(BasecampTest, TheGuildButtonWaitsForItsStoryEvent) {
  signInOffline();
  open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("ranking")->visible(); }));
  EXPECT_FALSE(clip->child("guild")->visible());
  EXPECT_TRUE(clip->child("training")->visible());
}

TEST_F(BasecampTest, TheTrainingLinkAsksFirst) {
  // The story event is marked as seen in the player's record before the page opens, which is what
  // lets the guild button appear.
  signInOffline({{"situation", platform::Record{{"storyEvents", platform::Record{{"C_cailum_event_guild_open", true}}}}}});
  open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("guild")->visible(); }));
  tapOn(clip->child("training"));
  driver.advance(100);
  // The question opens on the shell's menu layer, not in the page clip, so both the search and the
  // answer go there. The button btn0 is the yes.
  ASSERT_TRUE(shows(*shell.menu, game_basecamp::ASK_TRAINING));
  tapDialog(*shell.menu, "btn0");
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::game_training_room, qwd::Transition::left));
}

// Needs no page, as rankLine only builds a string. Row 0 gives rank 1, and the angle brackets are
// escaped while the apostrophes stay as they are.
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
  // The instant is midnight UTC, so a time zone behind UTC would show 2014/12/31 instead of the
  // date expected below.
  team.user.last_login = platform::Date{1420070400000};  // 2015-01-01 09:00 in Tokyo
  game_basecamp::fillRanking(*popup, {team});
  EXPECT_TRUE(popup->child("thum0")->visible());
  // The line goes in escaped and the text field reads it back decoded, so the tags appear as typed
  // characters and not as bold text.
  EXPECT_EQ(popup->childAs<platform::TextField>("thum0.name_id")->text(), "第1位 <b>ボブ</b>");
  EXPECT_EQ(popup->childAs<platform::TextField>("thum0.score")->text(), "1234");
  EXPECT_EQ(popup->childAs<platform::TextField>("thum0.date")->text(), "2015/01/01");
  EXPECT_FALSE(popup->child("thum1")->visible());
  EXPECT_FALSE(popup->child("thum2")->visible());
}

// A team total the record lacks (an offline player's never sent one to a
// server) shows 0, as the ranking counts it, never "NaN".
TEST_F(BasecampTest, ATeamTotalTheRecordLacksShowsZero) {
  // NaN stands for a total the record lacks. It must come out the same as a real 0.
  const std::pair<double, const char*> cases[] = {{1234, "1234"}, {0, "0"}, {std::nan(""), "0"}};
  for (const auto& [total, shown] : cases) {
    SCOPED_TRACE(shown);
    auto popup = platform::Library::instance().createAs<platform::MovieClip>("paraRankingMc");
    qwd::PartyObject team;
    team.user.totalValueOfMainTeam = total;
    game_basecamp::fillRanking(*popup, {team});
    EXPECT_EQ(popup->childAs<platform::TextField>("thum0.score")->text(), shown);
  }
  // The second half repeats the case through the real page: an empty value in the signed-in record
  // has to travel through the sign-in and the ranking popup.
  signInOffline({{"totalValueOfMainTeam", platform::Value()}});
  auto& p = open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("ranking")->visible(); }, 30000));
  tapOn(clip->child("ranking"));
  ASSERT_TRUE(until([&] { return p.rankingPopup() != nullptr; }, 30000));
  // Only the display falls back to 0. The player's own record must stay NaN, so that showing the
  // ranking does not invent a total.
  EXPECT_TRUE(std::isnan(qwd::Me::my->totalValueOfMainTeam())) << "the total sent offline is the server's to keep";
  EXPECT_EQ(p.rankingPopup()->childAs<platform::TextField>("thum0.score")->text(), "0");
}

TEST_F(BasecampTest, MembersShowTheirPictureAndLevelAndEmptySlotsHide) {
  auto popup = platform::Library::instance().createAs<platform::MovieClip>("paraRankingMc");
  std::vector<qwd::PartyObject> teams(2);
  for (size_t i = 0; i < teams.size(); ++i) {
    // The first team has two members and the second has one, so slot 1 is filled in row 0 and
    // empty in row 1.
    std::vector<qwd::CardOwnedObject> members(i == 0 ? 2 : 1);
    for (auto& m : members) {
      m.cardSID = "card0001-1";
      m.level = 7;
      m.img = std::make_shared<platform::BitmapData>(40, 60, true, 0xFF3366CC);
    }
    teams[i].memberObjects = members;
  }
  game_basecamp::fillRanking(*popup, teams);
  auto slot = [&](int row, int j) {
    return popup->childAs<platform::DisplayObjectContainer>("thum" + std::to_string(row) + ".n" + std::to_string(j));
  };
  EXPECT_TRUE(slot(0, 1)->visible());
  EXPECT_FALSE(slot(0, 2)->visible());
  EXPECT_FALSE(slot(1, 1)->visible());
  auto img = slot(0, 0)->childAs<platform::MovieClip>("img");
  ASSERT_TRUE(img->findChild("cardPicture"));
  // Measured in the slot's coordinates, so the scaling inside the slot counts: the bitmap is 40
  // wide and must appear about 90 wide, a factor of 2.25.
  const auto r = img->findChild("cardPicture")->getBounds(slot(0, 0).get());
  EXPECT_NEAR(r.width, 90, 1) << "the picture fills its slot";
  // Both leaders are built from identical data, so the frames 4 here and 3 in the next row come
  // from what differs between the teams, their row and their size, and not from the card.
  EXPECT_EQ(img->currentFrame(), 4);
  EXPECT_EQ(slot(1, 0)->childAs<platform::MovieClip>("img")->currentFrame(), 3);
  EXPECT_EQ(slot(0, 0)->childAs<platform::TextField>("lv")->text(), "7");
}

TEST_F(BasecampTest, TheRankingSendsTheTeamTotalFirstAndOpensThePopup) {
  signUpOnServer();
  auto& p = open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("ranking")->visible(); }, 30000));
  tapOn(clip->child("ranking"));
  ASSERT_TRUE(until([&] { return p.rankingPopup() != nullptr; }, 30000));
  // Counted once the popup is open: one opening sends the total exactly once.
  EXPECT_EQ(callsTo("users/updateTotalValueOfMainTeam"), 1u);
  EXPECT_TRUE(shows(*shell.menu, game_basecamp::RANKING_TITLE));
  tapOn(p.rankingPopup()->child("clBtn"));
  driver.advance(100);
  EXPECT_FALSE(p.rankingPopup());
}

TEST_F(BasecampTest, OfflineTheRankingOpensWithThePlayersOwnTeamWithoutAnError) {
  signInOffline();
  auto& p = open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("ranking")->visible(); }, 30000));
  tapOn(clip->child("ranking"));
  // A recorded "loadingOut" is taken as the sign that the request failed and a retry was offered.
  // Waiting for either outcome makes such a failure show at once instead of after the 30 second
  // limit.
  const auto retried = [&] {
    return std::find(shell.calls.begin(), shell.calls.end(), "loadingOut") != shell.calls.end();
  };
  ASSERT_TRUE(until([&] { return p.rankingPopup() != nullptr || retried(); }, 30000));
  EXPECT_FALSE(retried()) << "no retry dialog offline";
  ASSERT_TRUE(p.rankingPopup());
  const auto& popup = *p.rankingPopup();
  EXPECT_EQ(popup.childAs<platform::TextField>("thum0.name_id")->text(), "第1位 " + qwd::Me::my->nickName);
  const double total = qwd::Me::my->totalValueOfMainTeam();
  // Guards the score comparison below, which would also hold if both sides were 0.
  EXPECT_GT(total, 0) << "the team total sent offline is kept";
  EXPECT_EQ(popup.childAs<platform::TextField>("thum0.score")->text(), platform::numberToText(total));
  EXPECT_TRUE(popup.child("thum0.n0")->visible()) << "the player's leader";
  EXPECT_FALSE(popup.child("thum1")->visible());
  EXPECT_FALSE(popup.child("thum2")->visible());
}

TEST_F(BasecampTest, AMembersCardDetailOpensOverThePageAndCloses) {
  signUpOnServer();
  auto& p = open<game_basecamp>("gameBasecampPage");
  ASSERT_TRUE(until([&] { return clip->child("ranking")->visible(); }, 30000));
  tapOn(clip->child("ranking"));
  ASSERT_TRUE(until([&] { return p.rankingPopup() != nullptr; }, 30000));
  // The popup's first row and first slot. It must be visible, since a tap on a hidden slot would
  // open nothing.
  auto member = p.rankingPopup()->child("thum0.n0");
  ASSERT_TRUE(member->visible()) << "the first team has a leader";
  tapOn(member);
  driver.advance(100);
  ASSERT_TRUE(p.cardDetail());
  EXPECT_FALSE(p.cardDetail()->childAs<platform::TextField>("name_id")->text().empty());
  // The under menu moves out while the detail covers the page and has to come back when it closes,
  // so the last recorded call is checked on both sides.
  EXPECT_EQ(shell.calls.back(), "outUnderMenu");
  // Gives the comment strip time to arrive before its resting height is read. The strip sits on
  // the menu layer and not inside the detail, so closing the detail has to remove it separately.
  driver.advance(1500);
  auto strip = named(*shell.menu, "detailCommentMc");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->y(), 800);
  tapOn(p.cardDetail()->child("cbtn"));
  driver.advance(100);
  EXPECT_FALSE(p.cardDetail());
  EXPECT_EQ(shell.calls.back(), "inUnderMenu");
  EXPECT_FALSE(named(*shell.menu, "detailCommentMc"));
  ASSERT_TRUE(p.rankingPopup()) << "the ranking stays open under the detail";
}

}  // namespace
