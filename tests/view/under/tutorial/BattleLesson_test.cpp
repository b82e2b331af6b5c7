// The battle lesson's pieces on a stage: the ring's layout and turns, the
// party and enemy hits, the tap window, and scene 5's first tap window.
#include <gtest/gtest.h>

#include <cmath>

#include "TutorialLibraryFixture.h"
#include "view/under/tutorial/lesson/Scene5Atack.h"
#include "view/under/tutorial/lesson/Scene5BattleTap.h"
#include "view/under/tutorial/lesson/Scene5Cards.h"
#include "view/under/tutorial/lesson/Scene5Enemy.h"
#include "view/under/tutorial/lesson/Scene5Footer.h"
#include "view/under/tutorial/scene/TutorialScene005.h"

namespace {

using qwd::Scene5Cards;
using testtutorial::TutorialLibraryTest;

// Five cards stand on the ring, with card 0 in front at full size. Cards 1 and 4, and cards 2 and
// 3, mirror each other in x and share y and scale. A ratio of -kStep puts card 1 exactly where
// card 0 was.
TEST(Scene5CardsLayout, FollowsTheRingFormula) {
  struct Case {
    double ratio;
    int card;
    // The x values fit 125 * sin(72° * card): card 1 gives 118.882 and card 2 gives 73.473. The
    // table is rounded to three decimals, hence the tolerance of 1e-3.
    double x, y, scale;
  } cases[] = {
      {0, 0, 0, 0, 1},
      {0, 1, 118.882, -14.323, 0.827},
      {0, 2, 73.473, -70.451, 0.548},
      {0, 3, -73.473, -70.451, 0.548},
      {0, 4, -118.882, -14.323, 0.827},
      {-Scene5Cards::kStep, 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    const auto p = Scene5Cards::layoutOf(c.ratio, c.card);
    EXPECT_NEAR(p.x, c.x, 1e-3);
    EXPECT_NEAR(p.y, c.y, 1e-3);
    EXPECT_NEAR(p.scale, c.scale, 1e-3);
  }
}

using BattleLessonTest = TutorialLibraryTest;

TEST_F(BattleLessonTest, TheRingTurnsTheNextCardToTheFrontAndSelectsNoneWhileTurning) {
  auto ring = place<Scene5Cards>("Scene5Cards", "ring");
  ASSERT_TRUE(ring->selectedCard());
  EXPECT_EQ(ring->selectedCard()->name(), "c0");
  // Later children are drawn over earlier ones, so the front card has to be the last child.
  EXPECT_EQ(ring->getChildAt(ring->numChildren() - 1)->name(), "c0") << "the front card is drawn on top";
  int turns = 0;
  ring->rotateNextCard([&] { ++turns; });
  // The selection is gone as soon as the turn is asked for, before any time has passed. Code that
  // uses selectedCard() has to expect null until the callback has run.
  EXPECT_FALSE(ring->selectedCard());
  driver.advance(150);
  EXPECT_FALSE(ring->selectedCard()) << "none while the ring turns";
  driver.advance(300);
  ASSERT_TRUE(ring->selectedCard());
  EXPECT_EQ(ring->selectedCard()->name(), "c1");
  EXPECT_EQ(turns, 1);
  EXPECT_NEAR(ring->ratio(), -Scene5Cards::kStep, 1e-9);
}

TEST_F(BattleLessonTest, APartyHitFillsEveryGaugeBy17UpTo170) {
  auto ring = place<Scene5Cards>("Scene5Cards", "ring");
  EXPECT_NEAR(ring->sp(1), 156, 1e-6);
  const double c0 = ring->sp(0);
  // No time passes before the values are read, so sp() holds the new value at once, without
  // waiting for an animation.
  ring->attacked(0.5);
  EXPECT_NEAR(ring->sp(1), 170, 1e-6) << "156 + 17 is held at 170";
  EXPECT_NEAR(ring->sp(0), c0 + 17, 1e-6);
  EXPECT_EQ(driver.label("ring.c1.sp_mc.gauge"), "on");
  ring->attacked();
  EXPECT_NEAR(ring->sp(1), 170, 1e-6);
  // Card 0 takes both hits in full, so it must start at 136 or less; a higher start would be cut
  // at 170 and break this sum.
  EXPECT_NEAR(ring->sp(0), c0 + 34, 1e-6);
  // The gauge's label goes off at once, while the value needs time to fall back to 0.
  ring->finished();
  EXPECT_EQ(driver.label("ring.c1.sp_mc.gauge"), "off");
  driver.advance(1100);
  EXPECT_NEAR(ring->sp(1), 0, 1e-6);
}

TEST_F(BattleLessonTest, ATapWindowOpensWithTheFirstTapAndEndsOnce600MsLater) {
  auto area = place<qwd::Scene5BattleTap>("Scene5BattleTap", "tap");
  int taps = 0, ends = 0;
  area->onTap = [&] { ++taps; };
  area->onTapTermEnd = [&] { ++ends; };
  driver.advance(5000);
  EXPECT_EQ(ends, 0) << "no time limit before the first tap";
  // The ten taps fall at 0, 50 and so on up to 450 ms, and the loop ends at 500 ms. The 110 ms
  // that follow pass the 600 ms mark, although the last tap is then only 160 ms old, so later taps
  // do not extend the window.
  for (int i = 0; i < 10; ++i) {
    tapOn(*area);
    driver.advance(50);
  }
  EXPECT_EQ(taps, 10);
  EXPECT_EQ(ends, 0);
  driver.advance(110);
  EXPECT_EQ(ends, 1);
  tapOn(*area);
  driver.advance(1000);
  EXPECT_EQ(taps, 10) << "after its window the area ignores taps";
  EXPECT_EQ(ends, 1);
}

TEST_F(BattleLessonTest, ATapAreaTakenOffTheDisplayNeverReportsItsWindow) {
  auto area = place<qwd::Scene5BattleTap>("Scene5BattleTap", "tap");
  int ends = 0;
  area->onTapTermEnd = [&] { ++ends; };
  // The tap opens the window; without it no end would be due and the test would prove nothing.
  tapOn(*area);
  stage->removeChild(*area);
  driver.advance(1000);
  EXPECT_EQ(ends, 0);
}

TEST_F(BattleLessonTest, TheEnemyDiesAtTheHitAndIsDefeatedAfterTheBar) {
  auto enemy = place<qwd::Scene5Enemy>("Scene5Enemy", "enemy");
  // The three hits bring the health from 200 to 150, then to 50, then to 0.
  ASSERT_EQ(enemy->hp(), 200);
  int killed = 0, shaken = 0;
  enemy->onKilled = [&] { ++killed; };
  enemy->onAttackedComplete = [&] { ++shaken; };
  enemy->atacked();
  driver.advance(1600);
  EXPECT_EQ(enemy->hp(), 150) << "a tap attack costs 50";
  EXPECT_EQ(shaken, 1);
  enemy->atacked(0, true);
  driver.advance(1100);
  EXPECT_EQ(enemy->hp(), 50) << "a special attack costs 100";
  EXPECT_TRUE(enemy->alived());
  enemy->atacked();
  // alived() is read with no time advanced, so it must not be derived from hp(), which reaches 0
  // only as the bar moves.
  EXPECT_FALSE(enemy->alived()) << "at the moment of the hit, before the bar moves";
  EXPECT_EQ(killed, 0);
  driver.advance(1050);
  EXPECT_EQ(enemy->hp(), 0);
  EXPECT_EQ(killed, 0) << "the defeat fades for a second first";
  // The defeat takes two stages, first the bar and then the fade, so onKilled arrives about two
  // seconds after the deciding hit.
  driver.advance(1050);
  EXPECT_EQ(killed, 1);
}

TEST_F(BattleLessonTest, TheFooterCountsItsAttacks) {
  auto footer = place<qwd::Scene5Footer>("Scene5Footer", "footer");
  EXPECT_EQ(footer->getAtackNum(), 0);
  EXPECT_EQ(driver.text("footer.def_tf"), "");
  EXPECT_EQ(driver.frame("footer.prevBtn"), 3);
  footer->setText(1, 1);
  EXPECT_EQ(footer->getAtackNum(), 1);
  EXPECT_EQ(driver.text("footer.def_tf"), "1");
}

TEST_F(BattleLessonTest, EveryAttackEffectSymbolExists) {
  // Effects are asked for by name in a string, so a missing symbol would show up only when that
  // attack is played.
  for (const char* name : {"Scene5Atack_c0", "Scene5Atack_c1", "Scene5Atack_c2", "Scene5Atack_c3", "Scene5Atack_c4",
                           "Scene5Atack_c5", "Scene5Atack_enemy", "Scene5Atack_skill"})
    EXPECT_TRUE(library.has(name)) << name;
  auto layer = place<qwd::Scene5Atack>("Scene5Atack", "layer");
  // Both a dotted class path and a bare symbol name are accepted.
  layer->attack("view.under.tutorial.assets.Scene5Atack_c5");
  layer->attack("Scene5Atack_skill");
  ASSERT_EQ(layer->numChildren(), 2u);
  EXPECT_EQ(layer->getChildAt(1)->name(), "Scene5Atack_skill") << "newest on top";
  layer->clear();
  EXPECT_EQ(layer->numChildren(), 0u);
}

// Scene 5 from its start to the end of its first tap window.
TEST_F(BattleLessonTest, TenTapsInOneWindowPlayOneEffectAndHitTheEnemyOnce) {
  auto scene = place<qwd::TutorialScene005>("TutorialScene005", "s4");
  scene->gotoAndPlay("start");
  // Steps to the tap window on frame 12 and taps away whatever stops the scene earlier. The limit
  // of 40 makes a scene that never gets there fail instead of looping forever.
  for (int i = 0; i < 40 && scene->currentFrame() < 12; ++i) {
    driver.stepFrames(1);
    if (!scene->isPlaying()) tapWhatHolds(*scene);
  }
  ASSERT_EQ(scene->currentFrame(), 12);
  ASSERT_FALSE(scene->isPlaying()) << "the tap window holds the scene";
  EXPECT_EQ(driver.text("s4.s5Footer_mc.atc_tf"), "1");
  auto area = scene->childAs<platform::DisplayObject>("s22BtlTap_mc");
  // Ten taps 40 ms apart take 400 ms and stay inside the 600 ms window. The 300 ms advanced after
  // the checks carry the scene past its end.
  for (int i = 0; i < 10; ++i) {
    tapOn(*area);
    driver.advance(40);
  }
  EXPECT_EQ(scene->s5Atack->numChildren(), 1u) << "one attack effect for the window";
  EXPECT_EQ(scene->s5Atack->getChildAt(0)->name(), "Scene5Atack_c0");
  driver.advance(300);
  EXPECT_EQ(scene->s5AttackedNum, 0) << "cleared when the window closed";
  EXPECT_TRUE(scene->isPlaying());
  driver.advance(1200);
  // The enemy starts at 200 and an ordinary hit costs 50. If every tap were a hit, ten of them
  // would leave nothing.
  EXPECT_EQ(scene->s5Emeny->hp(), 150) << "one ordinary hit";
}

}  // namespace
