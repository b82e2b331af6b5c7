/*
 * Tests the fusion movie together with its gauge bar, the glowing balls, the skill logo, the card,
 * the sounds and the skip button. The movie loops between "repeat" and frame 112 while the bar
 * fills once per gained level, then goes on to "end", where the balls begin to fade. Tests call
 * prepare() first, since play() uses the clips it looks up, and then step to the frame in
 * question. The ball fade runs on a timer of its own and outlasts both completion and removal.
 */
#include "movies/mixMc.h"

#include <gtest/gtest.h>

#include <set>

#include "movies/mixGaugeBar.h"
#include "platform/display/TextField.h"
#include "support/MovieFixture.h"

namespace {

using Names = std::vector<std::string>;

// Holds the movie under test and the nested clips most tests look at. prepare() replaces them, so
// a test may call it again for a new movie.
class MixMcTest : public testsupport::MovieFixture {
 protected:
  std::shared_ptr<qwd::mixMc> mc;
  std::shared_ptr<qwd::mixGaugeBar> bar;
  std::shared_ptr<platform::MovieClip> excellent, logo;
  // Distinct level texts in the order shown, gathered by runGauge(); prepare() does not clear
  // them.
  std::vector<std::string> levelTexts;

  // The movie as the fusion page prepares it; the editor's effect clips wait
  // on their first frame until they are played.
  void prepare(const char* name, double repeatNum, double level, bool excellentBonus = false) {
    mc = make<qwd::mixMc>(name);
    mc->se = true;
    mc->repeatNum = repeatNum;
    mc->level = level;
    mc->excellent = excellentBonus;
    bar = mc->childAs<qwd::mixGaugeBar>("mixGauge.bar");
    excellent = mc->childAs<platform::MovieClip>("excellentMc");
    excellent->stop();
    logo = mc->childAs<platform::MovieClip>("skill.skill_up_logo");
    logo->stop();
    // The balls start fully opaque, which gives the fade a known value to count down from.
    for (int i = 0; i < qwd::mixMc::kBalls; ++i) mc->child("ballRingMc.ball" + std::to_string(i))->setAlpha(1);
  }
  void play() {
    host(mc);
    // The first tick shows the bar's first frame; the excellent effect that
    // plays there is the one the implementer may start early.
    loop.stepFrames(1);
    excellent->gotoAndStop(1);
  }
  // Runs to the "end" frame, noting each level the bar shows.
  void runGauge() {
    auto text = bar->childAs<platform::TextField>("levelup.level");
    // The limit ends the loop if the movie never gets to its end frame, and the check below then
    // reports it.
    for (int i = 0; i < 2000 && mc->currentFrame() != qwd::mixMc::kEndFrame; ++i) {
      loop.stepFrames(1);
      // A text stays up for many frames, so it is noted only when it differs from the last one.
      if (!text->text().empty() && (levelTexts.empty() || levelTexts.back() != text->text()))
        levelTexts.push_back(text->text());
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(mc->currentFrame(), qwd::mixMc::kEndFrame);
  }
};

TEST_F(MixMcTest, TwoLevelsAndThreeTenthsFillTwiceThenStopOnTheThirdMark) {
  // repeatNum is the number of levels gained, with the part of the next one as its fraction. From
  // level 10, 2.3 gives two full fills, showing 11 and 12, and a third that halts on mark 3. That
  // partial fill is counted too, hence a count of 3.
  prepare("mixMcLow", 2.3, 10);
  play();
  stepTo(*mc, 104);
  EXPECT_EQ(sounds.names(), (Names{"power_up_se", "spin"}));
  runGauge();
  EXPECT_EQ(levelTexts, (Names{"Lv:11", "Lv:12"}));
  EXPECT_EQ(mc->count, 3);
  EXPECT_EQ(bar->currentFrame(), qwd::mixGaugeBar::kMarkFrames[3]);
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_TRUE(bar->block[3]);
  EXPECT_FALSE(excellent->isPlaying());
}

TEST_F(MixMcTest, WholeLevelsEndOnInitWhereTheExcellentEffectPlays) {
  prepare("mixMc", 2, 4, true);
  play();
  runGauge();
  // The movie leaves its loop once the last level has begun; the bar ends its fill after that.
  EXPECT_TRUE(bar->isPlaying());
  // As many ticks as a whole fill has, enough for whatever is left of the last one.
  loop.stepFrames(qwd::mixGaugeBar::kFillEnd);
  EXPECT_EQ(levelTexts, (Names{"Lv:5", "Lv:6"}));
  EXPECT_EQ(bar->currentFrameLabel(), "init");
  EXPECT_TRUE(excellent->isPlaying());
  EXPECT_EQ(mc->count, 2);
}

TEST_F(MixMcTest, AtTheMaximumLevelNoLevelShowsAndTheMovieGoesStraightToEnd) {
  // With nothing to gain the bar goes to "init" at once, and the excellent effect starts there
  // without any fill.
  prepare("mixMc", 0, 50, true);
  play();
  stepTo(*mc, 104);
  EXPECT_EQ(bar->currentFrameLabel(), "init");
  EXPECT_TRUE(excellent->isPlaying());
  stepTo(*mc, 111);
  loop.stepFrames(1);
  EXPECT_EQ(mc->currentFrame(), qwd::mixMc::kEndFrame);  // 112 went on from "end"
  EXPECT_TRUE(levelTexts.empty());
  EXPECT_EQ(bar->childAs<platform::TextField>("levelup.level")->text(), "");
}

TEST_F(MixMcTest, AValueWithMoreThanOneDecimalStillEndsOnAMark) {
  prepare("mixMc", 1.97, 1);
  play();
  runGauge();
  // The remainder 0.97 is cut to nine tenths, not rounded up to a tenth mark.
  EXPECT_EQ(bar->currentFrame(), qwd::mixGaugeBar::kMarkFrames[9]);
}

TEST_F(MixMcTest, EachBallStepBrightensTheBallsByFiveInTurn) {
  prepare("mixMc", 3, 1);
  play();
  stepTo(*mc, 111);
  loop.stepFrames(1);
  // A single running value rises by 5 before each ball, so ball0 gets 5 and ball4 gets 25. It goes
  // into the colour offsets; the multiplier stays at 1.
  EXPECT_EQ(mc->lightness, 25);
  // Levels are still to be filled, so frame 112 leads back to "repeat" instead of on to "end".
  EXPECT_EQ(mc->currentFrame(), mc->frameOf("repeat"));
  EXPECT_EQ(mc->child("ballRingMc.ball0")->colorTransform().redOffset, 5);
  EXPECT_EQ(mc->child("ballRingMc.ball4")->colorTransform().blueOffset, 25);
  EXPECT_EQ(mc->child("ballRingMc.ball4")->colorTransform().redMultiplier, 1);
}

TEST_F(MixMcTest, EndStartsTheSkillEffectAndTheBallFadeTheCardShowsAndFades) {
  struct Case {
    bool skill, battle, siege;
    const char* logo;
  };
  // The logo plays only when skill_up is set, and the other two flags choose its label. The first
  // case has no skill-up and must leave both clips at rest.
  for (Case c : {Case{false, false, false, nullptr}, Case{true, false, true, "siege"}, Case{true, true, false, "battle"}}) {
    // All cases share one fixture, so the count is cleared for each.
    completions = 0;
    prepare("mixMc", 0, 1);
    mc->skill_up = c.skill;
    mc->battle_skill_up = c.battle;
    mc->siege_skill_up = c.siege;
    play();
    auto skill = mc->childAs<platform::MovieClip>("skill");
    stepTo(*mc, qwd::mixMc::kEndFrame);
    EXPECT_TRUE(mc->fading());
    if (c.logo) {
      EXPECT_EQ(skill->currentFrameLabel(), "start");
      EXPECT_EQ(logo->currentLabel(), c.logo);
    } else {
      EXPECT_EQ(skill->currentFrame(), 1);
      EXPECT_FALSE(logo->isPlaying());
    }
    auto ball = mc->child("ballRingMc.ball2");
    // The fade takes 0.1 from each ball every 300 ms, so one interval leads from 1 to 0.9.
    loop.advance(300);
    EXPECT_NEAR(ball->alpha(), 0.9, 1e-9);
    auto card = mc->child("cardLayer");
    stepTo(*mc, 189);
    EXPECT_EQ(card->alpha(), 0);
    loop.stepFrames(1);
    EXPECT_EQ(card->alpha(), 1);
    stepTo(*mc, 275);
    EXPECT_NEAR(card->alpha(), 0, 1e-9);
    stepTo(*mc, mc->frameOf("last"));
    EXPECT_EQ(completions, 1);
    // The fade goes on after completion until a ball has faded out.
    loop.advance(300 * 20);
    EXPECT_FALSE(mc->fading());
    // Twenty intervals are more than the ten or so needed. Repeated subtraction of 0.1 is inexact,
    // so the last value may fall below 0 instead of on it.
    EXPECT_LE(ball->alpha(), 0);
    stage->removeChild(*mc);
  }
}

TEST_F(MixMcTest, RemovedAndDroppedItsSoundsAndBallFadeGoOnUntilABallHasFaded) {
  prepare("mixMc", 0, 1);
  play();
  stepTo(*mc, 120);
  ASSERT_TRUE(mc->fading());
  ASSERT_FALSE(sounds.plays().empty());
  // This pointer keeps the ball readable after the fixture lets go of the movie.
  auto ball = mc->child("ballRingMc.ball0");
  const double alpha = ball->alpha();
  stage->removeChild(*mc);
  mc.reset();
  for (const auto& p : sounds.plays()) EXPECT_FALSE(p.channel->stopped()) << p.name;
  loop.advance(300);
  EXPECT_NEAR(ball->alpha(), alpha - 0.1, 1e-9) << "the fade timer outlives the movie";
  loop.advance(300 * 20);
  EXPECT_LE(ball->alpha(), 0);
  const double faded = ball->alpha();
  loop.advance(3000);
  // Exact comparison is right here: a timer still running would have changed the value ten times
  // in 3000 ms.
  EXPECT_EQ(ball->alpha(), faded) << "it stopped itself";
  EXPECT_EQ(completions, 0);
}

TEST_F(MixMcTest, SkipSendsTheMovieToItsLastFrameOnce) {
  prepare("mixMc", 2, 1);
  // Added by hand and not through host(), so that the movie stays on frame 1 for the first press.
  stage->addChild(mc);
  watcher.setMc(mc);
  loop.stepFrames(1);
  // The full variant takes the press only once it plays.
  driver.press("movie.skipBtn");
  driver.release();
  loop.stepFrames(2);
  EXPECT_EQ(mc->currentFrame(), 1);
  mc->gotoAndPlay("start");
  stepTo(*mc, 50);
  driver.press("movie.skipBtn");
  driver.release();
  // The release moves the movie to "last" at once, but completion needs one more tick.
  EXPECT_EQ(mc->currentFrameLabel(), "last");
  EXPECT_EQ(completions, 0);
  loop.stepFrames(1);
  EXPECT_EQ(completions, 1);
  // A second press must not send the movie back to "last" and report again.
  driver.press("movie.skipBtn");
  driver.release();
  loop.stepFrames(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(MixMcTest, TheLowVariantTakesTheSkipWhileTheHostIsStillPreparing) {
  prepare("mixMcLow", 2, 1);
  stage->addChild(mc);
  watcher.setMc(mc);
  loop.stepFrames(1);
  driver.press("movie.skipBtn");
  driver.release();
  // Unlike the full variant, this one obeys the press on frame 1, before "start" was ever played.
  EXPECT_EQ(mc->currentFrameLabel(), "last");
  loop.stepFrames(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(MixMcTest, WithTheEffectsSwitchOffItIsSilent) {
  prepare("mixMcLow", 1, 1);
  // prepare() switches the sounds on, so this has to come after it and before play().
  mc->se = false;
  play();
  stepTo(*mc, mc->frameOf("last"));
  EXPECT_TRUE(sounds.plays().empty());
  EXPECT_EQ(completions, 1);
}

}  // namespace
