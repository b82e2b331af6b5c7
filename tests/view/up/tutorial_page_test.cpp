// The tutorial page on a bare stage with a fake shell, stepped on the manual
// clock through the stand-in scene timelines (five frames each: "start", a
// talk box on frames 2 to 3, a goto button on frame 4, "end" on frame 5).
#include "view/up/tutorial_page.h"

#include <gtest/gtest.h>

#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "support/FakePageShell.h"
#include "support/StageFixture.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"
#include "view/under/tutorial/util/CommentTicker.h"

namespace {

using qwd::tutorial_page;

class TutorialPageTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    auto& lib = platform::Library::instance();
    if (!lib.has("tutorialMc")) lib.loadDirectory(assetsDir() + "/library");
    clip = lib.createAs<platform::MovieClip>("tutorialPage");
    clip->setName("tutorialPage");
    stage->addChild(clip);
    auto me = std::make_shared<qwd::Me>();
    me->nickName = "<b>たろう</b>";
    qwd::Me::createInstance(me);
  }
  void TearDown() override {
    if (page) {
      page->endVisit();
      page->closeContents();
    }
    qwd::Me::my.reset();
    qwd::TempStore::debugMode = false;
    qwd::CommentTicker::resetClassState();
  }
  void open() {
    page = std::make_unique<tutorial_page>(clip, nullptr, shell);
    page->openContents();
  }
  std::shared_ptr<platform::MovieClip> scene(int k) const {
    return page->holder()->childAs<platform::MovieClip>("s" + std::to_string(k));
  }
  // Taps the talk box and then the goto button of scene k.
  void playScene(int k) {
    driver.stepFrames(2);
    driver.tap("tutorialPage.tutorialMc.s" + std::to_string(k) + ".talk");
    driver.stepFrames(2);
    driver.tap("tutorialPage.tutorialMc.s" + std::to_string(k) + ".go");
    driver.stepFrames(2);
  }

  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<tutorial_page> page;
};

TEST_F(TutorialPageTest, ScenesHandOverAtTheirLastFrameAndTheSixthOpensTheEntrance) {
  open();
  EXPECT_EQ(page->holder()->currentFrame(), 1) << "opening starts scene 1 where the holder stands";
  EXPECT_EQ(page->count(), 1);
  EXPECT_FALSE(clip->findChild("tutoSkipBtton")) << "no skip panel outside debug mode";
  driver.stepFrames(3);
  EXPECT_EQ(scene(0)->currentFrame(), 2) << "the talk box holds the scene";
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(page->holder()->currentFrame(), k + 1);
    playScene(k);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"autoPageChange game 0 normal"}));
  EXPECT_EQ(page->count(), 7);
}

TEST_F(TutorialPageTest, ScenesWithAHeaderShowTheNicknameAsPlainText) {
  open();
  auto* first = dynamic_cast<qwd::TutorialSceneBase*>(scene(0).get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->nickName, "<b>たろう</b>");
  playScene(0);
  playScene(1);
  auto header = scene(2)->childAs<platform::TextField>("header_mc.uname");
  EXPECT_EQ(header->text(), "<b>たろう</b>") << "scene 3 shows the name from its first frame, as typed";
}

TEST_F(TutorialPageTest, InDebugModeTheSkipPanelJumpsAndReplays) {
  qwd::TempStore::debugMode = true;
  open();
  ASSERT_TRUE(clip->findChild("tutoSkipBtton"));
  driver.press("tutorialPage.tutoSkipBtton.btn3");
  driver.release();
  EXPECT_EQ(page->holder()->currentFrame(), 4) << "btn3 starts scene 4";
  EXPECT_FALSE(page->holder()->findChild("s0"));
  EXPECT_EQ(scene(3)->childAs<platform::TextField>("header_mc.uname")->text(), "<b>たろう</b>");
  playScene(3);
  EXPECT_EQ(page->holder()->currentFrame(), 5) << "the scene after it is scene 5";
  driver.press("tutorialPage.tutoSkipBtton.btn4");
  driver.release();
  EXPECT_EQ(scene(4)->currentFrame(), 1) << "the playing scene plays again from \"start\"";
  driver.press("tutorialPage.tutoSkipBtton.btn0");
  driver.release();
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"autoPageChange game 0 normal"}));
}

}  // namespace
