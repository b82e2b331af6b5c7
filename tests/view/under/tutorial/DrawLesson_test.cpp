// The draw lesson: the mock slide and its browsing on the draw-result view,
// the draw inserts and the power-up insert, and scene 4's party figures.
#include <gtest/gtest.h>

#include "TutorialLibraryFixture.h"
#include "view/under/tutorial/assets/GachaInsert.h"
#include "view/under/tutorial/assets/PowerUpInsert.h"
#include "view/under/tutorial/assets/Scene3GachaResult.h"
#include "view/under/tutorial/scene/TutorialScene004.h"

namespace {

using qwd::Scene3GachaResult;
using testtutorial::TutorialLibraryTest;

// A mock view of four cards on a parent timeline with the label "after".
class DrawResultTest : public TutorialLibraryTest {
 protected:
  // The host starts playing before the view goes on it, so that a stopped host afterwards can be
  // put down to the view. placed() is called by hand once the view has its parent, because the
  // view reaches for its scene there.
  void SetUp() override {
    TutorialLibraryTest::SetUp();
    // Ten frames with the label at 5 leave room to tell a jump to the label from simply playing on
    // from frame 1.
    library.loadText("host.json", R"({"symbols": {"host": {"kind": "movieclip", "frames": 10, "labels": {"after": 5}}}})");
    host = place("host", "host");
    host->play();
    view = library.createAs<Scene3GachaResult>("Scene3GachaResult");
    view->setName("view");
    host->addChild(view);
    view->placed();
  }
  bool visible(const char* arrow) const { return view->getChildByName(arrow)->visible(); }
  double stripX() const { return view->getChildByName("cards_mc")->x(); }
  std::string comment() const { return driver.text("host.view.commentWindow.comment"); }
  // Brings the view to browsing on the last card: 2000 + 100 + 3 * 800 + 50 = 4550 ms, with one
  // 800 ms step for each card after the first and 50 ms to spare. The browsing tests start from
  // here, at index 3.
  void slideThrough() {
    view->setCardNum(4);
    view->setFrame("after");
    driver.advance(2000 + 100 + 3 * 800 + 50);
  }

  std::shared_ptr<platform::MovieClip> host;
  std::shared_ptr<Scene3GachaResult> view;
};

TEST_F(DrawResultTest, TheSlideEndsOnTheLastCardAndSendsTheSceneToItsLabel) {
  EXPECT_FALSE(host->isPlaying()) << "the view holds its scene";
  EXPECT_FALSE(visible("leftNav_mc"));
  EXPECT_FALSE(visible("rightNav_mc"));
  view->setCardNum(4);
  view->setFrame("after");
  driver.advance(1000);
  tapOn(*view->getChildByName("cards_mc"));
  EXPECT_FALSE(view->browsing()) << "presses during the slide do nothing";
  // Together with the 1000 ms before the tap this makes the same 4550 ms as slideThrough(), so the
  // tap must neither shorten nor lengthen the slide.
  driver.advance(1100 + 3 * 800 + 50);
  EXPECT_TRUE(view->browsing());
  // Indexes count from zero, so the last of four cards is 3, and the right arrow is gone because
  // there is nothing after it.
  EXPECT_EQ(view->index(), 3);
  EXPECT_DOUBLE_EQ(stripX(), Scene3GachaResult::stripX(3));
  EXPECT_TRUE(visible("leftNav_mc"));
  EXPECT_FALSE(visible("rightNav_mc"));
  EXPECT_EQ(comment(), Scene3GachaResult::kComments[3]);
  // The host plays again after its jump and may have gained a frame in the spare time, hence 5 or
  // 6 rather than exactly 5.
  EXPECT_GE(host->currentFrame(), 5) << "sent to its label";
  EXPECT_LE(host->currentFrame(), 6);
  EXPECT_TRUE(host->isPlaying());
}

// The rows form one walk and depend on their order: from index 3 left to 2, 1 and 0, then right to
// 1, 2 and 3. The left arrow is hidden at 0 and the right one at 3, so no row taps a hidden arrow.
TEST_F(DrawResultTest, ArrowsTurnOneCardAndTheIndexStaysWithinTheCards) {
  slideThrough();
  struct Case {
    const char* arrow;
    int index;
    bool left, right;
  } cases[] = {
      {"leftNav_mc", 2, true, true}, {"leftNav_mc", 1, true, true}, {"leftNav_mc", 0, false, true},
      {"rightNav_mc", 1, true, true}, {"rightNav_mc", 2, true, true}, {"rightNav_mc", 3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    tapOn(*view->getChildByName(c.arrow));
    // The turn has to be over before the strip's position is compared exactly and before the next
    // arrow is tapped.
    driver.advance(1050);
    EXPECT_EQ(view->index(), c.index);
    EXPECT_DOUBLE_EQ(stripX(), Scene3GachaResult::stripX(c.index));
    EXPECT_EQ(visible("leftNav_mc"), c.left);
    EXPECT_EQ(visible("rightNav_mc"), c.right);
    EXPECT_EQ(comment(), Scene3GachaResult::kComments[c.index]);
  }
}

TEST_F(DrawResultTest, ASwipeCountsOnlyAtTenPixelsBetweenTwoMoveReports) {
  slideThrough();
  driver.pressAt(300, 400);
  // Thirty moves of 9 px carry the pointer from 300 to 570. That is 270 px in all, yet no single
  // report reaches ten, so the index must stay at 3.
  for (int i = 1; i <= 30; ++i) driver.moveTo(300 + 9 * i, 400);
  driver.release();
  driver.advance(1100);
  EXPECT_EQ(view->index(), 3) << "a slow drag never turns a card";
  // From 570 to 580 is exactly 10 px, which shows that the threshold itself counts. The button is
  // already up at this point.
  driver.moveTo(570 + 10, 400);
  driver.advance(1100);
  EXPECT_EQ(view->index(), 2) << "following went on across the release; a 10-px move to the right turns back";
  driver.pressAt(300, 400);
  // 288 lies 12 px left of the press, past the threshold, so the index goes from 2 back to 3.
  driver.moveTo(288, 400);
  driver.advance(1100);
  EXPECT_EQ(view->index(), 3) << "to the left: the next card";
  driver.release();
  driver.pressAt(300, 400);
  // This 20 px swipe would ask for index 4, which four cards don't have.
  driver.moveTo(280, 400);
  driver.advance(1100);
  EXPECT_EQ(view->index(), 3) << "past the last card the index stays";
  EXPECT_DOUBLE_EQ(stripX(), Scene3GachaResult::stripX(3));
}

// With one card there is no slide and no browsing. The 5000 ms wait is longer than the 4550 ms a
// four-card slide takes, so a slide started by mistake would have shown itself.
TEST_F(DrawResultTest, TheRealDrawViewNeverShowsAnArrowNorTurns) {
  view->setCardNum(1);
  driver.advance(5000);
  EXPECT_FALSE(view->browsing());
  EXPECT_FALSE(visible("leftNav_mc"));
  EXPECT_FALSE(visible("rightNav_mc"));
  tapOn(*view->getChildByName("rightNav_mc"));
  EXPECT_EQ(view->index(), 0);
  EXPECT_FALSE(host->isPlaying()) << "the real card leaves its scene standing";
}

using InsertTest = TutorialLibraryTest;

// The insert stops its scene after the first frame, plays its own movie, and at kHandBack stops
// itself and starts the scene again from the label given by setFrame.
TEST_F(InsertTest, ADrawInsertPlaysTheLowMovieAndSendsItsSceneOnAtFrame145) {
  library.loadText("host.json", R"({"symbols": {"host": {"kind": "movieclip", "frames": 10, "labels": {"result": 6}}}})");
  auto scene = place("host", "host");
  auto insert = library.createAs<qwd::GachaInsert>("s12_kgachaAnime_437");
  insert->setFrame("result");
  scene->addChild(insert);
  driver.stepFrames(1);
  EXPECT_FALSE(scene->isPlaying());
  ASSERT_TRUE(insert->gmc());
  EXPECT_EQ(insert->gmc()->symbol()->name, "kgachaMovieLow") << "the device class flag is off";
  // One frame has been stepped already, so this brings the total to kHandBack steps.
  driver.stepFrames(qwd::GachaInsert::kHandBack - 1);
  EXPECT_EQ(insert->currentFrame(), qwd::GachaInsert::kHandBack);
  EXPECT_FALSE(insert->isPlaying());
  EXPECT_TRUE(scene->isPlaying());
  // Exactly the label's frame: the scene was sent there in this last step and has not moved on
  // yet.
  EXPECT_EQ(scene->currentFrame(), 6);
  EXPECT_STREQ(qwd::GachaInsert::movieName(true, false), "gachaMovie");
}

TEST_F(InsertTest, ThePowerUpInsertGainsOneLevelAndPlaysItsSceneOnAtFrame368) {
  library.loadText("host.json", R"({"symbols": {"host": {"kind": "movieclip", "frames": 10}}})");
  auto scene = place("host", "host");
  // The scene is stopped by the test, so its playing at the end can come from the insert alone.
  scene->stop();
  auto insert = library.createAs<qwd::PowerUpInsert>("s20_強化アニメ_468");
  insert->setName("powerUp");
  scene->addChild(insert);
  // Frame 200 lies between the two events: the level has already gone from 1 to 2 and the fade is
  // running, but the scene still waits.
  driver.stepFrames(200);
  EXPECT_EQ(insert->count, 1);
  // The path follows instance names down from the stage, so it depends on the names "host" and
  // "powerUp" given above.
  EXPECT_EQ(driver.text("host.powerUp.mixGauge.bar.levelup.level"), "Lv:2");
  EXPECT_TRUE(insert->fading());
  EXPECT_FALSE(scene->isPlaying());
  // 200 + 170 = 370 steps, just past the hand-back at frame 368.
  driver.stepFrames(170);
  EXPECT_TRUE(scene->isPlaying());
}

TEST(Scene4Figures, ThePartyViewDividesBySixAndAddsTheSecondMember) {
  struct Case {
    bool second;
    const char *allCost, *attack, *defence, *hp;
  } cases[] = {{false, "5/25", "16", "10", "50"}, {true, "17/25", "26", "17", "58"}};
  // Worked through for attack 100, defence 60 and hp 300: 100 / 6 drops its fraction and gives 16,
  // 60 / 6 gives 10 and 300 / 6 gives 50. The second member then adds 12 to the cost, 10 to the
  // attack, 7 to the defence and 8 to the hp, giving 17, 26, 17 and 58. The "cost:5" text stays
  // the same in both rows.
  for (const auto& c : cases) {
    const auto f = qwd::TutorialScene004::partyFigures(5, 100, 60, 300, c.second);
    EXPECT_EQ(f.allCost, c.allCost);
    EXPECT_EQ(f.cost, "cost:5");
    EXPECT_EQ(f.attack, c.attack);
    EXPECT_EQ(f.defence, c.defence);
    EXPECT_EQ(f.hp, c.hp);
  }
}

}  // namespace
