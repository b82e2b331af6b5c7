/*
 * Puts small clips on the fixture's stage, steps the loop by whole frames and reads back what the
 * clips' own scripts did to them. A clip is made with `make`, added to the stage and given at
 * least one frame before its state is checked, since the start values are expected only after that
 * frame. The map test is the exception: it reads the base clip straight after making it.
 */
#include <gtest/gtest.h>

#include "movies/DecorationRandom.h"
#include "movies/eventTitleMc.h"
#include "movies/kamif.h"
#include "movies/kamif_p.h"
#include "movies/mapMc.h"
#include "movies/params2.h"
#include "platform/display/TextField.h"
#include "support/MovieFixture.h"

namespace {

class SmallClipsTest : public testsupport::MovieFixture {};

TEST_F(SmallClipsTest, TheEventBannerStandsStillWhileItsFlagPlays) {
  auto banner = make<qwd::eventTitleMc>("eventTitleMc");
  auto flag = banner->childAs<platform::MovieClip>("flg");
  // Stopped beforehand, so that a playing flag later on can only be the result of the banner's
  // staging.
  flag->stop();
  stage->addChild(banner);
  loop.stepFrames(1);
  EXPECT_FALSE(banner->isPlaying());
  EXPECT_EQ(banner->currentFrame(), 1);
  EXPECT_EQ(flag->currentFrameLabel(), "start");
  EXPECT_TRUE(flag->isPlaying());
  loop.stepFrames(5);
  EXPECT_EQ(banner->currentFrame(), 1);
}

TEST_F(SmallClipsTest, ParticlesStartAtTheirOwnSizeAngleAndPhaseAndLoop) {
  // Start values differ from clip to clip, so the ranges are tried on sixty fresh clips.
  for (int i = 0; i < 60; ++i) {
    auto k = make<qwd::kamif>("kamif");
    k->setRotation(10);
    stage->addChild(k);
    loop.stepFrames(1);
    const double scale = k->scaleX();
    EXPECT_EQ(k->scaleY(), scale);
    EXPECT_GE(scale, 0.1);
    EXPECT_LE(scale, 7.1);
    // The scale is a whole number plus 0.1, so 0.1, 1.1 and so on up to 7.1.
    EXPECT_NEAR(scale - std::floor(scale), 0.1, 1e-9);
    // The clip turns by 21 to 40 degrees back from the angle it was given: from 10 it lands
    // between -30 and -11.
    EXPECT_GE(k->rotation(), 10 - 40);
    EXPECT_LE(k->rotation(), 10 - 21);
    EXPECT_GE(k->currentFrame(), 1);
    EXPECT_LE(k->currentFrame(), 40);
    stage->removeChild(*k);
  }
  auto k = make<qwd::kamif>("kamif");
  stage->addChild(k);
  loop.stepFrames(1);
  k->gotoAndPlay(199);
  loop.stepFrames(1);
  EXPECT_EQ(k->currentFrame(), k->frameOf("r"));

  auto p = make<qwd::kamif_p>("kamif_p");
  stage->addChild(p);
  loop.stepFrames(1);
  EXPECT_GE(p->currentFrame(), 2);
  EXPECT_LE(p->currentFrame(), 6);
  // Twelve more frames are enough to pass the start range of 2 to 6 and show that playback does
  // not fall back to frame 1.
  for (int i = 0; i < 12; ++i) {
    loop.stepFrames(1);
    EXPECT_GE(p->currentFrame(), 2);
  }
}

TEST_F(SmallClipsTest, TheMapHolderFlattensItsBaseButForTheVerticalScale) {
  auto map = make<qwd::mapMc>("mapMc");
  auto base = map->child("map_base");
  EXPECT_EQ(base->scaleX(), 1);
  EXPECT_DOUBLE_EQ(base->scaleY(), 0.999908);
  EXPECT_EQ(base->rotation(), 0);
  EXPECT_NO_THROW(map->child("map_base.img"));
}

TEST_F(SmallClipsTest, EachSortKeyPutsTheRowTextIntoItsOwnField) {
  for (const auto& key : qwd::params2::kKeys) {
    SCOPED_TRACE(key.label);
    auto row = make<qwd::params2>("params2");
    EXPECT_EQ(row->frameOf(key.label), key.frame);
    stage->addChild(row);
    loop.stepFrames(1);
    EXPECT_FALSE(row->isPlaying());
    // Set while the clip stands stopped; the jump to the key's label must then fill that key's
    // field and leave the other three empty.
    row->txt_data = "★★★";
    row->gotoAndStop(key.label);
    EXPECT_FALSE(row->isPlaying());
    for (const char* field : {"lv", "rare", "element", "style"})
      EXPECT_EQ(row->childAs<platform::TextField>(field)->text(), field == key.field ? "★★★" : "") << field;
    stage->removeChild(*row);
  }
}

}  // namespace
