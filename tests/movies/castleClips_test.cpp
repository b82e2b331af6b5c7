/*
 * Checks that the castle flag and the attack clips wait on frame 1 until they are sent to a label,
 * then play once and stop on their last frame. The flag also has a nested cloth clip that it sets
 * going on the way.
 */
#include <gtest/gtest.h>

#include "movies/castleAttackClip.h"
#include "movies/castle_flag.h"
#include "support/MovieFixture.h"

namespace {

class CastleClipsTest : public testsupport::MovieFixture {};

TEST_F(CastleClipsTest, AFlagWavesItsClothAndStopsAfterTheCastleFalls) {
  auto flag = make<qwd::castle_flag>("castle_flag");
  stage->addChild(flag);
  loop.stepFrames(3);
  EXPECT_EQ(flag->currentFrame(), 1) << "frame 1 stops";
  auto cloth = flag->childAs<platform::MovieClip>("flag");
  // Stopped by hand, so that finding it playing later proves the flag's own frame restarted it.
  cloth->stop();
  flag->gotoAndPlay("win");
  // The jump already lands on the label's frame, so only the difference is left to step.
  loop.stepFrames(qwd::castle_flag::kClothFrame - flag->currentFrame());
  EXPECT_EQ(flag->currentFrame(), qwd::castle_flag::kClothFrame);
  EXPECT_TRUE(cloth->isPlaying()) << "the cloth starts again at frame 41";
  loop.stepFrames(80);
  EXPECT_EQ(flag->currentFrame(), qwd::castle_flag::kLastFrame);
  EXPECT_FALSE(flag->isPlaying());
}

TEST_F(CastleClipsTest, AttackClipsStopAtTheirLastFrame) {
  struct Case {
    const char* symbol;
    int last;
  };
  for (const Case c : {Case{"castleStoneMc", 34}, Case{"castle_attack_ladder", 52}}) {
    auto clip = make<qwd::castleAttackClip>(c.symbol);
    stage->addChild(clip);
    loop.stepFrames(2);
    EXPECT_EQ(clip->currentFrame(), 1) << c.symbol;
    clip->gotoAndPlay("start");
    // Ten ticks more than the clip has frames, to show that it neither loops nor runs on.
    loop.stepFrames(c.last + 10);
    EXPECT_EQ(clip->currentFrame(), c.last) << c.symbol;
    EXPECT_FALSE(clip->isPlaying()) << c.symbol;
  }
}

}  // namespace
