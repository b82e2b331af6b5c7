// The six scene timelines of the library with their frame scripts, played
// on a stage by tapping whatever holds them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TutorialLibraryFixture.h"
#include "view/under/tutorial/scene/TutorialScene001.h"
#include "view/under/tutorial/scene/TutorialScene002.h"
#include "view/under/tutorial/lesson/Scene5Enemy.h"

namespace {

using testtutorial::TutorialLibraryTest;

class ScenesTest : public TutorialLibraryTest {
 protected:
  // The talk boxes and goto buttons placed on a scene's timeline.
  std::pair<int, int> holders(const std::string& scene) const {
    // Counts in the symbol's definition rather than in a live clip, so children from the whole
    // timeline are included whichever frame they appear on. Talk boxes come in several symbols and
    // are matched by prefix, while the goto button is matched by its exact name.
    int talks = 0, gotos = 0;
    for (const auto& child : library.symbol(scene).children) {
      const std::string& s = child.symbolName;
      if (s.starts_with("TalkBox")) ++talks;
      if (s == "GotoButton") ++gotos;
    }
    return {talks, gotos};
  }
};

// The counts tie in with the play-through tests: scene two's 34 talk boxes and 2 buttons are its
// 36 taps, and scene three's 3 and 7 are its ten holding frames.
TEST_F(ScenesTest, EachTimelineHasItsLabelsAndItsWaits) {
  struct Case {
    const char* scene;
    int talks, gotos;
    // A lower bound, so a timeline may grow without touching the table. Scene one is also held to
    // its exact length, kLastFrame, further down.
    int lastFrameAtLeast;
  } cases[] = {
      {"TutorialScene001", 0, 0, 492}, {"TutorialScene002", 34, 2, 1172}, {"TutorialScene003", 3, 7, 146},
      {"TutorialScene004", 21, 15, 268}, {"TutorialScene005", 15, 0, 224}, {"TutorialScene006", 12, 0, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const auto& symbol = library.symbol(c.scene);
    EXPECT_EQ(holders(c.scene), std::make_pair(c.talks, c.gotos));
    EXPECT_GE(symbol.frames, c.lastFrameAtLeast);
    auto clip = library.createAs<platform::MovieClip>(c.scene);
    EXPECT_TRUE(clip->hasLabel("start"));
    EXPECT_EQ(clip->frameOf("end"), clip->totalFrames());
  }
  EXPECT_EQ(library.symbol("TutorialScene001").frames, qwd::TutorialScene001::kLastFrame);
  auto battle = library.createAs<platform::MovieClip>("TutorialScene005");
  for (const char* label : {"step27", "step28-2", "step28-4", "step28-5", "step34"}) EXPECT_TRUE(battle->hasLabel(label));
}

TEST_F(ScenesTest, SceneFivesHealingTalkIsSkippedOnItsSecondPassAndAKillingTapEndsTheBattle) {
  auto scene = place("TutorialScene005", "s5");
  scene->gotoAndStop(3);  // the lesson's parts are bound
  scene->gotoAndStop(182);
  EXPECT_EQ(scene->currentFrame(), 182) << "the first pass plays the healing talk";
  // Stepping back to 181 makes the next jump enter frame 182 anew, which counts as the second
  // pass.
  scene->gotoAndStop(181);
  scene->gotoAndStop(182);
  EXPECT_EQ(scene->currentFrame(), scene->frameOf("step28-5")) << "the second pass goes on past it";

  // The second tap window, against an enemy one tap from its end.
  auto enemy = std::dynamic_pointer_cast<qwd::Scene5Enemy>(scene->findChild("s5Enemy_mc"));
  ASSERT_TRUE(enemy);
  enemy->atacked(0, true);
  // Time for the first hit to finish before the second one lands.
  driver.advance(1100);
  enemy->atacked();
  driver.advance(1100);
  // The rest of the test relies on this: at 50 hp the enemy falls to a single tap.
  ASSERT_EQ(enemy->hp(), 50);
  // The tap area of the second window is looked up after this jump, once the scene stands inside
  // that window.
  scene->gotoAndStop(201);
  auto tap = scene->findChild("s223BtlTap_mc");
  ASSERT_TRUE(tap);
  // Bounds are taken in the stage's coordinates because the driver taps stage points.
  const platform::Rect r = tap->getBounds(stage.get());
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  driver.advance(700);
  EXPECT_FALSE(enemy->alived());
  EXPECT_GE(scene->currentFrame(), scene->frameOf("step34")) << "the enemy's death leads to the end of the battle";
  // The scene may have played on during the 700 ms, so a range is checked. The upper bound rules
  // out a scene that has run far past the label.
  EXPECT_LT(scene->currentFrame(), scene->frameOf("step34") + 30);
}

TEST_F(ScenesTest, SceneOneNeedsNoTap) {
  auto scene = place("TutorialScene001", "s0");
  scene->gotoAndPlay("start");
  // The whole timeline plus two spare frames, with no tap in between. A frame that waited for the
  // player would leave the scene short of its end.
  driver.stepFrames(qwd::TutorialScene001::kLastFrame + 2);
  EXPECT_EQ(scene->currentFrame(), scene->totalFrames());
  EXPECT_FALSE(scene->isPlaying());
}

TEST_F(ScenesTest, SceneTwoAdvancesOneLinePerTapAndFillsItsHeader) {
  auto scene = place<qwd::TutorialScene002>("TutorialScene002", "s1");
  scene->gotoAndPlay("start");
  // Set on the scene after it starts and well before frame 1064, where the header is read.
  scene->nickName = "たろう";
  int taps = 0;
  std::string moneyBefore, moneyAfter, stones;
  // The bound keeps a scene that stays stuck from looping for ever. 5000 rounds leave ample room
  // for some 1170 frames and 36 taps.
  for (int i = 0; i < 5000 && scene->currentFrame() < scene->totalFrames(); ++i) {
    // A tap counts when the scene stands still and something was there to be tapped. Otherwise the
    // frame step below just lets time pass.
    if (!scene->isPlaying() && tapWhatHolds(*scene)) ++taps;
    driver.stepFrames(1);
    // Frames 1130 and 1132 lie on either side of the gift, so the two readings show the money
    // going from 0 to 500.
    if (scene->currentFrame() == 1130) moneyBefore = driver.text("s1.header_mc.umoney");
    if (scene->currentFrame() == 1132) {
      moneyAfter = driver.text("s1.header_mc.umoney");
      stones = driver.text("s1.header_mc.ustone");
    }
    if (scene->currentFrame() == 1064) {
      EXPECT_EQ(driver.text("s1.header_mc.uname"), "たろう");
    }
  }
  EXPECT_EQ(scene->currentFrame(), scene->totalFrames());
  EXPECT_EQ(taps, 36) << "34 talk boxes and two goto buttons";
  EXPECT_EQ(moneyBefore, "0");
  EXPECT_EQ(moneyAfter, "500");
  EXPECT_EQ(stones, "5");
  EXPECT_EQ(driver.text("s1.header_mc.expBar.num"), "0/265");
  EXPECT_EQ(driver.text("s1.header_mc.stBar.num"), "20/20");
}

}  // namespace

namespace {

// Plays a scene by tapping whatever holds it; the frames it stood still on.
TEST_F(ScenesTest, SceneThreePlaysThroughItsInsertsAndViews) {
  auto scene = place("TutorialScene003", "s2");
  scene->gotoAndPlay("start");
  // A set, so several taps on one frame count once.
  std::set<int> holds;
  for (int i = 0; i < 3000 && scene->currentFrame() < scene->totalFrames(); ++i) {
    // While an insert or a view holds the scene without a box or button of its own, tapWhatHolds
    // returns false and the stepping below lets it play on until it hands the scene back.
    if (!scene->isPlaying() && tapWhatHolds(*scene)) holds.insert(scene->currentFrame());
    driver.stepFrames(1);
  }
  EXPECT_EQ(scene->currentFrame(), scene->totalFrames());
  // Ten frames, one for each of the timeline's 3 talk boxes and 7 goto buttons.
  EXPECT_EQ(holds, (std::set<int>{6, 8, 25, 79, 87, 89, 91, 95, 106, 145}));
  EXPECT_EQ(driver.text("s2.header_mc.ustone"), "0");
}

}  // namespace
