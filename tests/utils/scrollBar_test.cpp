/*
 * Puts a scroll bar beside a drawn list on a test stage and moves the list by pointer traces and
 * by automatic moves. The track stays hidden until setupItem has measured the content against the
 * view, and it is shown only for a list taller than the view. The list's y is the shared state:
 * drags, glides and tweens change it, and the thumb is placed from it. Time passes only when the
 * driver advances it.
 */
#include "utils/scrollBar.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/tween/TweenEngine.h"
#include "support/StageFixture.h"
#include "support/AssetsDir.h"

using namespace platform;
using qwd::scrollBar;

namespace {

class ScrollBarTest : public testsupport::StageFixture {
 protected:
  TweenEngine tweens{loop};
  std::shared_ptr<Sprite> track = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> list = std::make_shared<Sprite>();

  void SetUp() override {
    library.loadFile(qwd::test::assetsDir() / "library" / "components.json");
    track->setX(620);
    stage->addChild(list);
    stage->addChild(track);
  }
  // Clears the old drawing first, so that a second call replaces the height and does not add to
  // it.
  void rows(double height) {
    list->graphics().clear();
    list->graphics().beginFill(0x336699);
    list->graphics().drawRect(0, 0, 600, height);
    list->graphics().endFill();
  }
};

TEST_F(ScrollBarTest, ATallListShowsAProportionalThumbThatFollowsTheList) {
  rows(1205);
  scrollBar bar(track, list, *stage, library);
  EXPECT_FALSE(track->visible());
  bar.setupItem(600, 12, 100, 1, 5);
  EXPECT_TRUE(track->visible());
  EXPECT_EQ(bar.contentHeight(), 1205);
  // The thumb is floor(600 * 600 / 1205) = 298 high, which leaves 600 - 298 = 302 for it to
  // travel.
  EXPECT_EQ(bar.scrollMaxY(), 302);
  ASSERT_TRUE(bar.thumb());
  EXPECT_EQ(bar.thumb()->graphics().bounds().height, 298);

  // A flick upwards: the list glides on after the release and stops.
  driver.trace({{300, 500}, {300, 450}, {300, 400}});
  const double released = list->y();
  EXPECT_EQ(released, -100);
  driver.stepFrames(3);
  EXPECT_LT(list->y(), released) << "it glides on";
  driver.advance(10000);
  const double rest = list->y();
  EXPECT_GT(bar.thumb()->y(), 0);
  EXPECT_NEAR(bar.thumb()->y(), -rest * 600 / 1205, 1e-6);
  driver.stepFrames(5);
  EXPECT_EQ(list->y(), rest);

  bar.deleteBar();
  EXPECT_EQ(track->numChildren(), 0u);
  driver.trace({{300, 500}, {300, 300}});
  EXPECT_EQ(list->y(), rest) << "a deleted bar drags nothing";
}

TEST_F(ScrollBarTest, AShortListSpringsBackToTheTopAndShowsNoBar) {
  rows(505);
  scrollBar bar(track, list, *stage, library);
  bar.setupItem(600, 5, 100, 1, 5);
  EXPECT_FALSE(track->visible());
  EXPECT_FALSE(bar.thumb());
  // The pull leaves the list at -40. Its 505 px fit into the view of 600, so it has to return to
  // 0.
  driver.trace({{300, 500}, {300, 480}, {300, 460}});
  driver.advance(10000);
  EXPECT_NEAR(list->y(), 0, 1.0);

  rows(1205);
  bar.setupItem(600, 12, 100, 1, 5, false);
  EXPECT_FALSE(track->visible()) << "no bar when none is wanted";
  // A row height of 0 is refused with an Error.
  EXPECT_THROW(bar.setupItem(600, 12, 0, 1, 5), Error);
}

TEST_F(ScrollBarTest, StopScrollAndAutomaticMoves) {
  rows(1205);
  scrollBar bar(track, list, *stage, library);
  bar.setupItem(600, 12, 100, 1, 5);
  bar.movBarAuto(300);
  driver.advance(400);
  EXPECT_DOUBLE_EQ(list->y(), -300);
  bar.stopScroll();
  driver.trace({{300, 500}, {300, 300}});
  EXPECT_DOUBLE_EQ(list->y(), -300);
  // The stop ends dragging but not automatic moves: this one starts after its wait and has arrived
  // 3.5 s after the call.
  bar.point_move(100);
  driver.advance(1500);
  EXPECT_DOUBLE_EQ(list->y(), -300) << "waits 2 s";
  driver.advance(2000);
  EXPECT_DOUBLE_EQ(list->y(), -100);
}

}  // namespace
