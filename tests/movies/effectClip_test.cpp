#include "movies/effectClip.h"

#include <gtest/gtest.h>

#include "movies/kakuseiMc.h"
#include "movies/mixMc.h"
#include "support/MovieFixture.h"

namespace {

class EffectClipTest : public testsupport::MovieFixture {};

// Whether a clip shows any art of its own now (its children on this frame).
bool showsArt(const platform::MovieClip& clip) {
  for (const auto& c : clip.children())
    if (c && c->visible() && c->alpha() > 0 && c->name() != "level") return true;
  return false;
}

// Each effect waits unseen on its first frame, shows its art from the label
// it is played from and stops on the last frame of that label's stretch.
TEST_F(EffectClipTest, AnEffectIsUnseenUntilPlayedAndStopsAtTheEndOfItsStretch) {
  struct Case {
    const char* symbol;
    const char* label;
    int last;
  };
  for (Case c : {Case{"mixExcellentMc", "start", 30}, Case{"mixLevelUpFlash", "start", 20},
                 Case{"skillUpLogo", "battle", 15}, Case{"skillUpLogo", "siege", 30},
                 Case{"kakuseiBattleSkillMc", "start", 30}, Case{"kakuseiSiegeSkillMc", "start", 30}}) {
    SCOPED_TRACE(std::string(c.symbol) + " from " + c.label);
    auto clip = make<qwd::effectClip>(c.symbol);
    stage->addChild(clip);
    loop.stepFrames(5);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(showsArt(*clip));
    clip->gotoAndPlay(c.label);
    EXPECT_TRUE(showsArt(*clip));
    loop.stepFrames(40);
    EXPECT_EQ(clip->currentFrame(), c.last);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(showsArt(*clip)) << "the effect stays on its last frame";
    stage->removeChild(*clip);
  }
}

// A fusion without the excellent bonus or a skill-up shows neither effect
// at any frame; the level-up flash shows once the gauge gains a level.
TEST_F(EffectClipTest, TheFusionMovieShowsOnlyTheEffectsItsFusionEarned) {
  auto mc = make<qwd::mixMc>("mixMc");
  mc->repeatNum = 1;
  mc->level = 3;
  host(mc);
  auto excellent = mc->childAs<platform::MovieClip>("excellentMc");
  auto logo = mc->childAs<platform::MovieClip>("skill.skill_up_logo");
  auto flash = mc->childAs<platform::MovieClip>("mixGauge.bar.levelup");
  bool levelShown = false;
  for (int i = 0; i < 400 && mc->currentFrame() != mc->frameOf("last"); ++i) {
    loop.stepFrames(1);
    ASSERT_FALSE(showsArt(*excellent)) << "frame " << mc->currentFrame();
    ASSERT_FALSE(showsArt(*logo)) << "frame " << mc->currentFrame();
    if (mc->currentFrame() < 104) {
      ASSERT_FALSE(showsArt(*flash)) << "frame " << mc->currentFrame();
    }
    levelShown = levelShown || showsArt(*flash);
  }
  EXPECT_TRUE(levelShown);
}

// The promotion movie's two skill effects come in turn, on frames 110 and 164.
TEST_F(EffectClipTest, ThePromotionMoviesSkillEffectsComeInTurn) {
  auto mc = make<qwd::kakuseiMc>("kakuseiMc");
  host(mc);
  auto bskill = mc->childAs<platform::MovieClip>("bskill");
  auto sskill = mc->childAs<platform::MovieClip>("sskill");
  stepTo(*mc, 109);
  EXPECT_FALSE(showsArt(*bskill));
  EXPECT_FALSE(showsArt(*sskill));
  stepTo(*mc, 110);
  EXPECT_TRUE(showsArt(*bskill));
  stepTo(*mc, 163);
  EXPECT_FALSE(showsArt(*sskill));
  stepTo(*mc, 164);
  EXPECT_TRUE(showsArt(*sskill));
}

}  // namespace
