// The mock menus, plates and portraits the tutorial's scenes place.
#include <gtest/gtest.h>

#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "support/StageFixture.h"
#include "view/under/tutorial/TutorialClasses.h"
#include "view/under/tutorial/display/AreaName.h"
#include "view/under/tutorial/display/CharaPortrait.h"
#include "view/under/tutorial/display/CommentBox.h"
#include "view/under/tutorial/display/Footer.h"
#include "view/under/tutorial/display/GlobalNav.h"

namespace {

class MockClipsTest : public testsupport::StageFixture {
 protected:
  // The symbols are loaded first and the classes bound to them second, so that createAs can hand
  // out the tutorial's own types.
  void SetUp() override {
    library.loadDirectory(assetsDir() + "/library");
    qwd::TutorialClasses::bindAll(library);
  }
  template <class T>
  std::shared_ptr<T> make(const char* name) {
    auto o = library.createAs<T>(name);
    stage->addChild(o);
    return o;
  }
  platform::TweenEngine tweens{loop};
};

TEST_F(MockClipsTest, FooterAndNavigationStandOnTheFramesOfTheirLabels) {
  auto footer = make<qwd::Footer>("Footer");
  EXPECT_EQ(footer->index(), 0);
  EXPECT_EQ(footer->currentFrame(), footer->currentLabels()[0].frame);
  // Parameters arrive as Values holding doubles. Index 3 counts from zero and selects the fourth
  // label.
  footer->setParameter("index", platform::Value(3.0));
  EXPECT_EQ(footer->currentFrame(), footer->currentLabels()[3].frame);
  footer->setParameter("fixedPosition", platform::Value(true));
  EXPECT_DOUBLE_EQ(footer->y(), 860);

  auto nav = make<qwd::GlobalNav>("GlobalNav");
  nav->setIndex(2);
  // The navigation's frame is the label frame of its type plus the index, so index 2 on the first
  // type stands on frame 3.
  EXPECT_EQ(nav->currentFrame(), 3);
  nav->setParameter("type", platform::Value(1.0));
  EXPECT_EQ(nav->currentFrame(), nav->currentLabels()[1].frame + 2) << "setting the type keeps the index";
  // The type is already 1 here, so the change from the frame above comes from the index alone,
  // which falls from 2 to 0.
  nav->setType(1);
  EXPECT_EQ(nav->currentFrame(), nav->currentLabels()[1].frame) << "setType starts at index 0";
}

TEST_F(MockClipsTest, PlateAndCommentStripShowTheirTexts) {
  auto plate = make<qwd::AreaName>("AreaName");
  EXPECT_EQ(plate->childAs<platform::TextField>("areaName")->text(), "");
  plate->setParameter("valided", platform::Value("王都"));
  EXPECT_EQ(plate->childAs<platform::TextField>("areaName")->text(), "王都");

  auto strip = make<qwd::CommentBox>("CommentBox");
  strip->setParameter("comment", platform::Value("ようこそ<br>王都へ"));
  // The markup's <br> has to reach the text field as a real line break.
  EXPECT_EQ(strip->childAs<platform::TextField>("comment_tf")->text(), "ようこそ\n王都へ");
  strip->setParameter("fixedPosition", platform::Value(true));
  // Fixing the position puts the strip at 730 at once. It then rises 200 px to 530 within the 2100
  // ms.
  EXPECT_DOUBLE_EQ(strip->y(), 730);
  driver.advance(2100);
  EXPECT_DOUBLE_EQ(strip->y(), 530);
}

TEST_F(MockClipsTest, PortraitsLoopBackToFrameTwo) {
  auto king = make<qwd::CharaPortrait>("CharaKing");
  while (king->currentFrame() < 51) driver.stepFrames(1);
  // The step from 51 enters frame 52, whose jump takes effect within the same step, so 52 itself
  // is not seen from outside.
  driver.stepFrames(1);
  EXPECT_EQ(king->currentFrame(), 2) << "frame 52 sends it back to frame 2";
  // Stops the portrait on a labelled frame, which takes it out of the loop.
  king->hideHighLight();
  EXPECT_EQ(king->currentLabel(), "nohightlight");
  EXPECT_FALSE(king->isPlaying());
}

}  // namespace
