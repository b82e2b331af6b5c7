/*
 * Steps the promotion movie through its script: two skill effects, two sounds, the card's
 * appearance and fade, and completion on frame 345. Both variants go through the same tests, so
 * their frame numbers must stay alike. Removal halfway prevents completion but leaves a sound that
 * has started to play out.
 */
#include "movies/kakuseiMc.h"

#include <gtest/gtest.h>

#include "support/MovieFixture.h"

namespace {

using Names = std::vector<std::string>;

class KakuseiMcTest : public testsupport::MovieFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(KakuseiMcTest, ScriptsActOnTheirFramesAndItCompletesAt345) {
  auto mc = make<qwd::kakuseiMc>(GetParam());
  mc->se = true;
  auto card = mc->child("cardLayer");
  card->setAlpha(0);  // the host puts the card in at alpha 0
  host(mc);
  EXPECT_EQ(sounds.names(), Names{"bgm_shoukaku"});
  auto bskill = mc->childAs<platform::MovieClip>("bskill");
  auto sskill = mc->childAs<platform::MovieClip>("sskill");
  stepTo(*mc, 110);
  EXPECT_EQ(bskill->currentFrameLabel(), "start");
  stepTo(*mc, 164);
  EXPECT_EQ(sskill->currentFrameLabel(), "start");
  stepTo(*mc, 189);
  EXPECT_EQ(sounds.plays().size(), 1u);
  loop.stepFrames(1);
  EXPECT_EQ(sounds.names(), (Names{"bgm_shoukaku", "power_up_se"}));
  stepTo(*mc, 221);
  EXPECT_EQ(card->alpha(), 0);
  // The card appears at once on frame 222, from 0 to 1 with no steps between.
  loop.stepFrames(1);
  EXPECT_EQ(card->alpha(), 1);
  stepTo(*mc, 312);
  EXPECT_EQ(card->alpha(), 1);
  // The fade takes 0.1 a frame: 0.9 on frame 313, and 0 after ten steps on 322. The comparison
  // allows for rounding in the repeated subtraction.
  loop.stepFrames(1);
  EXPECT_NEAR(card->alpha(), 0.9, 1e-9);
  stepTo(*mc, 322);
  EXPECT_NEAR(card->alpha(), 0, 1e-9);
  stepTo(*mc, 344);
  EXPECT_EQ(completions, 0);
  loop.stepFrames(1);
  EXPECT_EQ(completions, 1);
}

TEST_P(KakuseiMcTest, RemovedInTheMiddleItsSoundPlaysOutAndItNeverCompletes) {
  auto mc = make<qwd::kakuseiMc>(GetParam());
  mc->se = true;
  host(mc);
  // Only the opening sound has begun by frame 150; the second belongs to frame 190.
  stepTo(*mc, 150);
  stage->removeChild(*mc);
  ASSERT_EQ(sounds.plays().size(), 1u);
  EXPECT_FALSE(sounds.plays()[0].channel->stopped());
  loop.stepFrames(300);
  EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, KakuseiMcTest, ::testing::Values("kakuseiMc", "kakuseiMcLow"));

}  // namespace
