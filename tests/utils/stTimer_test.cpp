#include "utils/stTimer.h"

#include <gtest/gtest.h>

#include "models/statics/Config.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/MenuFixture.h"

namespace {

using namespace platform;
using qwd::Me;
using qwd::stTimer;

class StTimerTest : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    clip = Library::instance().createAs<MovieClip>("upMenu");
    layer->addChild(clip);
  }
  void TearDown() override {
    // The constants are shared state; left loaded, they would give a period to the test that
    // expects none.
    qwd::Config::clear();
    MenuFixture::TearDown();
  }
  double barWidth() { return clip->child("stBar.now")->width(); }
  std::string shown() { return clip->childAs<TextField>("stBar.num")->text(); }

  std::shared_ptr<MovieClip> clip;
};

TEST_F(StTimerTest, TheGaugeShowsTheStaminaCappedAtItsMaximum) {
  struct Case {
    double stamina, max;
    double stored;
    const char* text;
    double width;
  };
  const Case cases[] = {
      {130, 120, 120, "120/120", 300},
      {45.5, 120, 45.5, "45/120", 300 * 45.5 / 120},
      {0, 120, 0, "0/120", 0},
      {120, 120, 120, "120/120", 300},
  };
  for (const auto& c : cases) {
    Me::my->stamina = c.stamina;
    Me::my->staminaMax = c.max;
    auto timer = stTimer::create(clip, &shell, &facade, 60000);
    // Every pass reuses the clip, after earlier ones narrowed the bar to 113.75 and then 0, yet
    // the full width must still come out as 300.
    EXPECT_EQ(timer->st_max_width, 300);
    EXPECT_EQ(Me::my->stamina, c.stored);
    EXPECT_EQ(shown(), c.text);
    EXPECT_NEAR(barWidth(), c.width, 1e-9);
  }
}

TEST_F(StTimerTest, EveryPeriodRefillsWithoutTheBusyIndicator) {
  auto timer = stTimer::create(clip, &shell, &facade, 60000);
  driver.advance(59999);
  EXPECT_EQ(facade.fills, 0);
  driver.advance(1);
  EXPECT_EQ(facade.fills, 1);
  EXPECT_EQ(facade.dailyUpdates, 1);  // on the same turn, without waiting for the refill
  // The shell's hide comes with the request; the matching show waits until the refill is settled,
  // whether it succeeds or fails.
  EXPECT_EQ(shell.hides, 1);
  EXPECT_EQ(shell.shows, 0);

  // The facade adds the stamina earned and the player's update redraws the gauge.
  replacePlayer([](Me& me) { me.stamina += 6; });
  facade.pendingFills[0].resolve();
  // Promise continuations run from the loop, so it is drained before checking.
  loop.drain();
  EXPECT_EQ(shell.shows, 1);
  EXPECT_EQ(shown(), "66/120");
  EXPECT_NEAR(barWidth(), 300 * 66.0 / 120, 1e-9);

  // A failure is ignored and the next period tries again.
  driver.advance(60000);
  facade.pendingFills[1].reject(Error("offline"));
  loop.drain();
  EXPECT_EQ(shell.shows, 2);
  driver.advance(60000);
  EXPECT_EQ(facade.fills, 3);
}

TEST_F(StTimerTest, StopPausesTheRefillAndStartResumesIt) {
  auto timer = stTimer::create(clip, &shell, &facade, 1000);
  timer->stop();
  driver.advance(5000);
  EXPECT_EQ(facade.fills, 0);
  timer->start();
  // One full period after the restart gives exactly one refill; the five missed while stopped are
  // not made up.
  driver.advance(1000);
  EXPECT_EQ(facade.fills, 1);
}

TEST_F(StTimerTest, ThePeriodIsTheGameConstant) {
  Record row;
  for (const auto& f : qwd::Config::schema().argumentsNeeded()) row.set(f, "1");
  // Set after the loop, which fills every required field with "1" and would otherwise overwrite
  // the period.
  row.set("millisecondsForUpdatingStamina", "30000");
  qwd::Config::instanciateAndReplaceWithRawObjs({row}, std::nullopt);
  auto timer = stTimer::create(clip, &shell, &facade);
  driver.advance(29999);
  EXPECT_EQ(facade.fills, 0);
  driver.advance(1);
  EXPECT_EQ(facade.fills, 1);
}

TEST_F(StTimerTest, WithoutAPeriodTheTimerStaysOff) {
  auto timer = stTimer::create(clip, &shell, &facade);  // the constants are not loaded
  EXPECT_FALSE(timer->running());
  EXPECT_EQ(shown(), "60/120");
}

TEST_F(StTimerTest, ATimerThatHasGoneNeitherTicksNorIsTold) {
  auto timer = stTimer::create(clip, &shell, &facade, 1000);
  timer.reset();
  driver.advance(5000);
  EXPECT_EQ(facade.fills, 0);
  EXPECT_NO_THROW(replacePlayer([](Me& me) { me.stamina = 1; }));
  // A timer still listening would have redrawn the label as "1/120".
  EXPECT_EQ(shown(), "60/120");
}

}  // namespace
