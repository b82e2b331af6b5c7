// The skill-gesture lesson: the order-free judge, strokes traced on the real
// grid with the stage driver, the failure clean-up and the panel.
#include <gtest/gtest.h>

#include <vector>

#include "TutorialLibraryFixture.h"
#include "platform/display/Sprite.h"
#include "view/under/tutorial/lesson/Scene5SkillGesture.h"
#include "view/under/tutorial/lesson/Scene5SkillPanel.h"

namespace {

using qwd::Scene5SkillGesture;
using testtutorial::TutorialLibraryTest;

// Cells are numbered by rows of six, so 10, 15, 20 and 25 lie on a diagonal: row 1 column 4, row 2
// column 3, row 3 column 2 and row 4 column 1, counted from zero. Extra cells and repeats do no
// harm, but they can't stand in for a missing target: the fourth row has seven entries and still
// lacks 20.
TEST(Scene5SkillJudge, NeedsEveryTargetInAnyOrder) {
  struct Case {
    const char* what;
    std::vector<int> traced;
    bool success;
  } cases[] = {
      {"upper right to lower left", {10, 15, 20, 25}, true},
      {"reversed", {25, 20, 15, 10}, true},
      {"wandering", {0, 25, 26, 20, 14, 15, 9, 3, 10, 4}, true},
      {"a target missing, the others often", {10, 15, 10, 15, 25, 25, 10}, false},
      {"nothing", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Scene5SkillGesture::judge(c.traced), c.success) << c.what;
}

// The values fit the squared distance from the middle (4.5, 4.5) times 0.005. For (4, 4) that is
// 0.5 * 0.005 = 0.0025, and for the corners (0, 0) and (9, 0) it is 40.5 * 0.005 = 0.2025.
TEST(Scene5SkillJudge, TilesNearTheMiddleGoFirst) {
  EXPECT_DOUBLE_EQ(Scene5SkillGesture::tileDelay(4, 4), 0.0025);
  EXPECT_DOUBLE_EQ(Scene5SkillGesture::tileDelay(0, 0), 0.2025);
  EXPECT_DOUBLE_EQ(Scene5SkillGesture::tileDelay(9, 0), 0.2025);
}

// A grid in a container at (20, 100) on the stage.
class SkillGridTest : public TutorialLibraryTest {
 protected:
  void SetUp() override {
    TutorialLibraryTest::SetUp();
    container = std::make_shared<platform::Sprite>();
    container->setX(20);
    container->setY(100);
    stage->addChild(container);
    // The callback counts its calls instead of setting a flag, so that a second completion would
    // be noticed.
    grid = std::make_unique<Scene5SkillGesture>(container, [this] { ++done; });
  }
  // The stage point of a cell's centre, moved by (dx, dy).
  platform::Point at(int cell, double dx = 0, double dy = 0) const {
    // Cell 10, for example, is column 4 of row 1: x = 20 + 400 + 50 = 470 and y = 100 + 100 + 50 =
    // 250.
    return {20 + (cell % 6) * 100 + 50 + dx, 100 + (cell / 6) * 100 + 50 + dy};
  }
  // Presses at `from`, moves through `cells` (centres) and releases.
  void stroke(std::vector<platform::Point> points) { driver.trace(points); }

  std::shared_ptr<platform::Sprite> container;
  std::unique_ptr<Scene5SkillGesture> grid;
  int done = 0;
};

TEST_F(SkillGridTest, AReversedStrokeSucceedsAndCompletesAfterItsHalfSecond) {
  // The second point is a small move inside cell 25. A press alone records nothing, so without it
  // the starting cell would be missing from the trace.
  stroke({at(25), at(25, 5, -5), at(20), at(15), at(10)});
  EXPECT_TRUE(grid->isSuccess());
  EXPECT_EQ(container->numChildren(), 2u) << "the cells went; the two lines stay for the animation";
  driver.advance(400);
  EXPECT_EQ(done, 0);
  driver.advance(200);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(container->numChildren(), 0u);
}

TEST_F(SkillGridTest, AWanderingStrokeOverAllFourSucceeds) {
  // All four targets are passed, in the order 10, 15, 20, 25, with six other cells in between.
  stroke({at(0), at(0, 10), at(1), at(10), at(16), at(15), at(21), at(20), at(26), at(25), at(31)});
  EXPECT_TRUE(grid->isSuccess());
}

TEST_F(SkillGridTest, AMissingTargetFailsAndTheMosaicIsClearedOnceAt1500Ms) {
  // Cell 25 is left out, and passing 15 and 10 twice doesn't make up for it.
  stroke({at(10), at(10, 5), at(15), at(20), at(15), at(10)});
  EXPECT_FALSE(grid->isSuccess());
  EXPECT_EQ(grid->tileCount(), 100u);
  // 1499 ms and then one more pin the clearing to exactly 1500 ms, with the callback in the same
  // moment.
  driver.advance(1499);
  EXPECT_EQ(grid->tileCount(), 100u);
  EXPECT_EQ(done, 0);
  driver.advance(1);
  EXPECT_EQ(grid->tileCount(), 0u);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(container->numChildren(), 0u) << "tiles, tile layer and lines are gone";
  // A long wait afterwards shows that nothing is left running that would report a second time.
  driver.advance(3000);
  EXPECT_EQ(done, 1);
}

TEST_F(SkillGridTest, APressAndReleaseWithoutAMoveFails) {
  stroke({at(10)});
  EXPECT_FALSE(grid->isSuccess());
  EXPECT_TRUE(grid->traced().empty());
}

TEST_F(SkillGridTest, AReleaseOutsideTheGridKeepsTheStrokeOpen) {
  driver.pressAt(at(10).x, at(10).y);
  driver.moveTo(at(10, 5).x, at(10, 5).y);
  driver.moveTo(at(15).x, at(15).y);
  // The grid covers x from 20 to 620 and y from 100 to 700, so this point is outside it both ways.
  driver.moveTo(700, 900);
  driver.release();
  EXPECT_EQ(done, 0);
  // 36 cells and the two lines.
  EXPECT_EQ(container->numChildren(), 38u) << "the cells still wait";
  // This stroke holds only 20 and 25. It succeeds because 10 and 15 are still kept from the first
  // one.
  stroke({at(20), at(20, 5), at(25)});
  EXPECT_TRUE(grid->isSuccess()) << "judged with everything since the first press";
  // The pointer's move onto a cell before the second press is reported too.
  EXPECT_EQ(grid->traced(), (std::vector<int>{10, 15, 20, 20, 25}));
}

using SkillPanelTest = TutorialLibraryTest;

// Follows the panel through its stages by time: slide-in, one tap, the grid, the judged stroke,
// the fade, and then the report through onSkilled.
TEST_F(SkillPanelTest, ThePanelTakesOneTapAfterItsSlideAndReportsOnce) {
  auto holder = place("TutorialScene005", "scene");
  holder->stop();
  auto panel = library.createAs<qwd::Scene5SkillPanel>("Scene5SkillPanel");
  panel->setName("panel");
  panel->setX(0);
  panel->setY(110);
  holder->addChild(panel);
  panel->placed();
  int skilled = 0;
  panel->onSkilled = [&] { ++skilled; };
  EXPECT_FALSE(panel->waitingForTap()) << "not during the slide-in";
  driver.advance(600);
  ASSERT_TRUE(panel->waitingForTap());
  tapOn(*panel);
  EXPECT_FALSE(panel->waitingForTap());
  driver.advance(1100);
  ASSERT_TRUE(panel->grid());
  // The grid sits at (20, 7) inside the panel, and localToGlobal turns the cell's centre into the
  // stage point the driver needs. Here d moves the point both right and down.
  auto cell = [&](int c, double d = 0) {
    return panel->localToGlobal({20 + (c % 6) * 100 + 50 + d, 7 + (c / 6) * 100 + 50 + d});
  };
  driver.trace({cell(25), cell(25, 5), cell(20), cell(15), cell(10)});
  // The grid's own half second is over by now, but the report waits for the fade, which the next
  // 600 ms complete.
  driver.advance(600);
  EXPECT_EQ(skilled, 0) << "the panel fades first";
  driver.advance(600);
  EXPECT_EQ(skilled, 1);
  EXPECT_TRUE(panel->isSuccess());
  EXPECT_EQ(panel->alpha(), 0);
}

}  // namespace
