/*
 * Checks the two level texts of the level-up movie and its completion on frame 120. The host sets
 * one number before the start, and the movie writes it on frame 35 and that number plus one on
 * frame 66.
 */
#include "movies/levelUpEvent.h"

#include <gtest/gtest.h>

#include "platform/display/TextField.h"
#include "support/MovieFixture.h"

namespace {

class LevelUpEventTest : public testsupport::MovieFixture {};

TEST_F(LevelUpEventTest, AJumpFromFiveToEightShowsSevenThenEight) {
  // With level 7 the texts are "Lv.7" and "Lv.8"; the level before a longer jump is not shown.
  auto mc = make<qwd::levelUpEvent>("levelUpEvent");
  mc->level = 8 - 1;  // the host: the new level minus one
  host(mc);
  auto now = mc->childAs<platform::TextField>("now");
  auto next = mc->childAs<platform::TextField>("next");
  stepTo(*mc, 34);
  EXPECT_EQ(now->text(), "");
  loop.stepFrames(1);
  EXPECT_EQ(now->text(), "Lv.7");
  stepTo(*mc, 65);
  EXPECT_EQ(next->text(), "");
  loop.stepFrames(1);
  EXPECT_EQ(next->text(), "Lv.8");
  stepTo(*mc, 119);
  EXPECT_EQ(completions, 0);
  loop.stepFrames(1);
  EXPECT_EQ(completions, 1);
  loop.stepFrames(10);
  EXPECT_EQ(mc->currentFrame(), 120);
}

TEST_F(LevelUpEventTest, RemovedInTheMiddleItNeverCompletes) {
  auto mc = make<qwd::levelUpEvent>("levelUpEvent");
  host(mc);
  // Frame 50 lies between the two texts, so "next" must still be empty afterwards.
  stepTo(*mc, 50);
  stage->removeChild(*mc);
  loop.stepFrames(100);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(mc->childAs<platform::TextField>("next")->text(), "");
}

}  // namespace
