// The training game on the manual clock: the back button before GO, a quit
// during the pause, a trial's first miss, the competition's three lives and
// a passed trial's reward.
#include "view/under/game/game_training.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PageFixture.h"
#include "platform/core/RandomSource.h"
#include "utils/gameGesture.h"

namespace {

using qwd::game_training;
using Phase = game_training::Phase;

// Plays the game by time alone: a turn is either traced with traceTurn or left to run out, and the
// tests read the result from the phase, the rules and the clip.
class TrainingGameTest : public testgame::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    // A fixed seed makes what is drawn from RandomSource the same in each run. TearDown gives the
    // machine's source back, as the choice is global and would reach later tests.
    platform::RandomSource::useSeed(77);
  }
  void TearDown() override {
    platform::RandomSource::useMachine();
    PageFixture::TearDown();
  }
  game_training& start(const std::string& staticID) {
    return open<game_training>(
        "gameTrainingPage",
        platform::Record{{"setting", platform::Record{{"staticID", staticID}, {"category", "battle"}}}});
  }
  // Waits until the panel of a turn has slid in.
  bool turnShown(game_training& p) {
    // The phase turns to Turn while the panel is still sliding, so its x is checked as well.
    // traceTurn works out its points from where the panel stands, and a moving panel would make
    // them miss.
    return until([&] { return p.phase() == Phase::Turn && p.panel() && p.panel()->x() == game_training::kPanelInX; },
                 20000);
  }
  // Draws the gesture now asked for, cell by cell, in stage coordinates. Call it once turnShown()
  // holds, as it uses both the panel and the gesture.
  void traceTurn(game_training& p) {
    std::vector<platform::Point> points;
    for (const auto& cell : p.gesture()->gesture.asList()) {
      const auto c = qwd::gameGesture::cellPosition(static_cast<int>(cell.asNumber()));
      points.push_back(p.panel()->localToGlobal({c.x + 44, c.y + 44}));
    }
    // The first cell is put in twice, so n cells make n + 1 points. The gesture must not be empty,
    // because front() needs an element.
    points.insert(points.begin(), points.front());
    driver.trace(points, 2);
  }
  std::string title() const { return clip->childAs<platform::TextField>("title")->text(); }
  bool asked(qwd::PageAddress page, qwd::Transition transition = qwd::Transition::normal) const {
    for (const auto& c : shell.calls)
      if (c == testsupport::pageChange(page, transition)) return true;
    return false;
  }
};

TEST_F(TrainingGameTest, TheBackButtonIsDeafBeforeGo) {
  signInOffline();
  auto& p = start("training-battle-trial-1");
  // Still before GO at this time, so the tap below falls on a button that is shown but not yet
  // enabled.
  driver.advance(2000);
  EXPECT_FALSE(p.backEnabled());
  tapOn(clip->findChild("prevBtn"));
  driver.advance(100);
  EXPECT_FALSE(dialogBox(*clip));
  ASSERT_TRUE(turnShown(p));
  EXPECT_TRUE(p.backEnabled());
  EXPECT_EQ(clip->childAs<platform::MovieClip>("prevBtn")->currentLabel(), "out");
}

TEST_F(TrainingGameTest, WhatToDoShowsFromTheOpeningUntilGo) {
  signInOffline();
  // The third case repeats the first setting but leaves during the count-down, when the text is
  // still up. It shows that closing takes the text away and not just GO.
  const struct {
    const char* setting;
    const char* howTo;
    bool leftBeforeGo;  // the visit ends during the count-down
  } cases[] = {{"training-battle-trial-1", game_training::HOW_TO_TRIAL, false},
               {"training-battle-competition", game_training::HOW_TO_COMPETITION, false},
               {"training-battle-trial-1", game_training::HOW_TO_TRIAL, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + (c.leftBeforeGo ? ", left before GO" : ""));
    auto& p = start(c.setting);
    EXPECT_TRUE(shows(*clip, c.howTo)) << "said at the opening";
    driver.advance(3000);
    EXPECT_EQ(p.phase(), Phase::CountDown);
    EXPECT_TRUE(shows(*clip, c.howTo)) << "said through the count-down";
    if (!c.leftBeforeGo) {
      ASSERT_TRUE(turnShown(p));
      EXPECT_FALSE(shows(*clip, c.howTo)) << "gone at GO";
    }
    // The page is closed by hand here because the loop opens another one; the clip outlives it and
    // can still be searched for the text.
    page->endVisit();
    page->closeContents();
    page.reset();
    EXPECT_FALSE(shows(*clip, c.howTo)) << "the clip is kept for the next visit: nothing of this one stays";
    clip->removeFromParent();
  }
}

TEST_F(TrainingGameTest, AQuitDuringThePauseSendsNothingAndTheNextTurnNeverStarts) {
  signInOffline();
  auto& p = start("training-battle-trial-1");
  ASSERT_TRUE(turnShown(p));
  traceTurn(p);
  ASSERT_TRUE(until([&] { return p.phase() == Phase::Pause; }));
  // Counted after the turn was traced, so a difference could come only from the quit.
  const auto changes = facade->playerChanges();
  tapOn(clip->findChild("prevBtn"));
  driver.advance(100);
  ASSERT_TRUE(shows(*clip, "本当にあきらめますか?"));
  tapDialog(*clip, "btn0");
  driver.advance(100);
  EXPECT_TRUE(asked(qwd::Pages::game_training_room));
  // Long enough for another turn to have begun, had the quit left the game's timers running. The
  // one success already counted stays.
  driver.advance(10000);
  EXPECT_EQ(p.phase(), Phase::Quit);
  EXPECT_EQ(p.rules()->numOfSuccessInMakingGesture(), 1u);
  EXPECT_EQ(facade->playerChanges(), changes) << "nothing recorded, paid or marked";
  EXPECT_FALSE(qwd::Me::my->hasEventPlayed("training-battle-trial-1"));
}

TEST_F(TrainingGameTest, NoAtTheQuestionGoesOnWithTheGame) {
  signInOffline();
  auto& p = start("training-battle-trial-1");
  ASSERT_TRUE(turnShown(p));
  tapOn(clip->findChild("prevBtn"));
  driver.advance(100);
  tapDialog(*clip, "btn1");
  driver.advance(100);
  EXPECT_TRUE(p.backEnabled());
  EXPECT_FALSE(asked(qwd::Pages::game_training_room));
}

TEST_F(TrainingGameTest, TheFirstMissFailsATrialAndRecordsNothing) {
  signInOffline();
  auto& p = start("training-battle-trial-1");
  ASSERT_TRUE(turnShown(p));
  // Nothing is traced from here on: the turn runs out, and that single miss ends a trial.
  const auto changes = facade->playerChanges();
  ASSERT_TRUE(until([&] { return shows(*clip, "訓練途中で失敗してしまいました"); }, 20000));
  EXPECT_EQ(title(), game_training::FAILED);
  EXPECT_FALSE(p.backEnabled());
  EXPECT_EQ(facade->playerChanges(), changes);
  driver.tapAt(320, 480);
  driver.advance(100);
  EXPECT_TRUE(asked(qwd::Pages::game_training_room, qwd::Transition::right));
  // The search for the menu calls begins at the page change, so they must come after it. Without a
  // page change, room is end() and each search fails. The order among the three is left open.
  const auto room = std::find(shell.calls.begin(), shell.calls.end(),
                              testsupport::pageChange(qwd::Pages::game_training_room, qwd::Transition::right));
  for (const char* back : {"inUpMenu", "inUnderMenuWithSoundReset", "itemBoxOpen"})
    EXPECT_NE(std::find(room, shell.calls.end(), back), shell.calls.end()) << back << " comes back with the room";
}

// The competition goes on after a miss, with 3 - 1 = 2 lives, so here a next gesture exists whose
// name can take the title's place.
TEST_F(TrainingGameTest, AfterAMissedFirstTurnTheNextGesturesNameReplacesTheTurnTitle) {
  signInOffline({{"situation", platform::Record{{"storyEvents", platform::Record{}}}}});
  auto& p = start("training-battle-competition");
  ASSERT_TRUE(turnShown(p));
  EXPECT_EQ(title(), "味方の攻撃ターン!");
  ASSERT_TRUE(until([&] { return p.phase() == Phase::Pause; }, 20000)) << "the first turn runs out";
  ASSERT_EQ(p.rules()->life_count(), 2);
  ASSERT_TRUE(p.gesture());
  EXPECT_EQ(title(), p.gesture()->name);
}

TEST_F(TrainingGameTest, APathTracedBeforeTheThirdTickButReportedWhileThePanelLeavesCounts) {
  signInOffline();
  auto& p = start("training-battle-trial-1");
  ASSERT_TRUE(turnShown(p));
  // The panel took 0.5 s of the turn's 3 s to slide in; the stroke ends
  // shortly before the third tick and its report follows the stroke's 0.5-s
  // fade, after that tick.
  const int64_t strokeMs = static_cast<int64_t>(p.gesture()->gesture.asList().size() + 1) * 2 * 1000 / 30;
  // With a stroke of 400 ms this waits 1900. Added to the 500 of the slide the stroke ends at
  // 2800, 200 before the third tick, and its report is due at about 3300.
  driver.advance(3000 - 500 - strokeMs - 200);
  traceTurn(p);
  ASSERT_NE(p.phase(), Phase::Leaving) << "the stroke ended before the third tick";
  ASSERT_TRUE(until([&] { return p.phase() == Phase::Leaving; }));
  EXPECT_EQ(p.rules()->numOfSuccessInMakingGesture(), 0u) << "not reported yet";
  // Accepts Ending as well, so that a path wrongly counted as a miss stops the wait at once and
  // fails in the checks below.
  ASSERT_TRUE(until([&] { return p.phase() == Phase::Pause || p.phase() == Phase::Ending; }));
  EXPECT_EQ(p.rules()->numOfSuccessInMakingGesture(), 1u);
  EXPECT_EQ(p.phase(), Phase::Pause) << "the trial goes on";
}

TEST_F(TrainingGameTest, TheCompetitionEndsAtTheThirdMissWithTheBallsOut) {
  signInOffline({{"situation", platform::Record{{"storyEvents", platform::Record{}}}}});
  auto& p = start("training-battle-competition");
  ASSERT_TRUE(turnShown(p));
  // Three turns run out untouched, hence the longer limit.
  ASSERT_TRUE(until([&] { return p.phase() == Phase::Ending; }, 40000));
  EXPECT_EQ(p.rules()->life_count(), 0);
  // A lost life moves its ball off frame 1; with no lives left all three must have moved.
  for (const char* ball : {"lifegauge.b0", "lifegauge.b1", "lifegauge.b2"})
    EXPECT_NE(clip->childAs<platform::MovieClip>(ball)->currentFrame(), 1) << ball;
  ASSERT_TRUE(until([&] { return shows(*clip, "ランキングチャレンジ終了しました!"); }));
  EXPECT_EQ(title(), game_training::OVER);
  EXPECT_FALSE(p.beatRecord()) << "a game without a traced turn scores 0 and shows no mark";
  // The score of 0 is not stored: the record stays without a value, as for a player who never took
  // part.
  EXPECT_EQ(facade->getRecord("battle", qwd::Me::my->record()).score, std::nullopt);
}

TEST_F(TrainingGameTest, APassedTrialIsMarkedPlayedAndPaysItsReward) {
  signInOffline();
  const double potions = qwd::Me::my->getQuantityByItemType("potion");
  auto& p = start("training-battle-trial-1");
  // Five traced turns pass this trial. Waiting for the phase to leave Turn keeps the next
  // turnShown() from accepting the turn just played.
  for (int turn = 0; turn < 5; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(turnShown(p));
    traceTurn(p);
    ASSERT_TRUE(until([&] { return p.phase() != Phase::Turn; }));
  }
  ASSERT_TRUE(until([&] { return shows(*clip, "を獲得しました!"); }, 20000));
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed("training-battle-trial-1"));
  // Read once the reward's message shows; the final message and the passed title come after one
  // more tap.
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 3);
  driver.tapAt(320, 480);
  ASSERT_TRUE(until([&] { return shows(*clip, "全て訓練に成功しました!"); }));
  EXPECT_EQ(title(), game_training::PASSED);
}

}  // namespace
