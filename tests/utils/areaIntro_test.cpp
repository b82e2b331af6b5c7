// The area intro's timing: 51 frames a fade, a picture every five seconds,
// the old map cleared at the first advance only.
#include "utils/areaIntro.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qwd::areaIntro;

TEST(AreaIntro, AFadeTakesFiftyOneFramesAndStopsAtFull) {
  EXPECT_EQ(areaIntro::framesPerFade(), 51);
  areaIntro intro(2);
  int frames = 0;
  while (intro.weight() < areaIntro::WEIGHT_FULL) intro.frame(), ++frames;
  EXPECT_EQ(frames, 51);
  EXPECT_EQ(intro.frame(), areaIntro::WEIGHT_FULL);
}

struct Row {
  size_t pictures;
  // For each tick: the slide faded to after it, or 0 when the tick ends the intro.
  std::vector<size_t> toAfterTick;
};

class AreaIntroTicks : public ::testing::TestWithParam<Row> {};

TEST_P(AreaIntroTicks, EachTickStartsTheNextFadeUntilTheLastPictureHasShown) {
  const Row& row = GetParam();
  areaIntro intro(row.pictures);
  EXPECT_EQ(intro.slides(), row.pictures + 1);
  EXPECT_EQ(intro.from(), 0u);
  EXPECT_EQ(intro.to(), 1u);
  for (size_t t = 0; t < row.toAfterTick.size(); ++t) {
    SCOPED_TRACE(t);
    for (int f = 0; f < 60; ++f) intro.frame();
    const areaIntro::Tick tick = intro.tick();
    EXPECT_EQ(intro.weight(), 0);
    if (row.toAfterTick[t] == 0) {
      EXPECT_TRUE(tick.ended);
      EXPECT_TRUE(intro.ended());
      EXPECT_EQ(t + 1, row.pictures) << "n pictures last n ticks of 5 s";
    } else {
      EXPECT_FALSE(tick.ended);
      EXPECT_EQ(tick.clearOldMap, t == 0);
      EXPECT_EQ(intro.to(), row.toAfterTick[t]);
      EXPECT_EQ(intro.from(), row.toAfterTick[t] - 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, AreaIntroTicks,
                         ::testing::Values(Row{1, {0}}, Row{2, {2, 0}}, Row{3, {2, 3, 0}}));

TEST(AreaIntro, NothingMovesOnceEnded) {
  areaIntro intro(1);
  EXPECT_TRUE(intro.tick().ended);
  EXPECT_EQ(intro.frame(), 0);
  EXPECT_TRUE(intro.tick().ended);
  EXPECT_FALSE(intro.tick().clearOldMap);
}

}  // namespace
