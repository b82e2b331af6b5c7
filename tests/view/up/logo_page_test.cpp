// The brightness advice and the logo pages on a bare stage with a fake shell.
#include "view/up/logo_page.h"

#include <gtest/gtest.h>

#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "support/FakePageShell.h"
#include "support/StageFixture.h"
#include "view/up/lighting_page.h"

namespace {

class UpPagesTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    auto& lib = platform::Library::instance();
    // One symbol answers for the whole directory: "lightingPage" comes with the same load.
    if (!lib.has("logoPage")) lib.loadDirectory(assetsDir() + "/library");
  }
  // The clip is named after its symbol because the driver finds buttons by path, as in
  // "lightingPage.btn0".
  std::shared_ptr<platform::MovieClip> onStage(const char* symbol) {
    auto clip = platform::Library::instance().createAs<platform::MovieClip>(symbol);
    clip->setName(symbol);
    stage->addChild(clip);
    return clip;
  }
  testsupport::FakePageShell shell;
};

TEST_F(UpPagesTest, TheLogoOpensTheEntranceAtItsLastFrameOnlyWhileThePageIsShown) {
  auto clip = onStage("logoPage");
  auto movie = clip->childAs<platform::MovieClip>("logoMc");
  {
    qwd::logo_page page(clip, nullptr, shell);
    page.openContents();
    EXPECT_EQ(movie->currentLabel(), "start");
    // Stops one frame before the last. With 100 frames and frame 1 shown, 98 steps lead to frame
    // 99, and the single step below reaches the end.
    driver.stepFrames(movie->totalFrames() - movie->currentFrame() - 1);
    EXPECT_TRUE(shell.calls.empty());
    driver.stepFrames(1);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::my_game)}));
    // Frames after the end must not ask for the page again.
    driver.stepFrames(5);
    EXPECT_EQ(shell.calls.size(), 1u);
    page.endVisit();
    page.closeContents();
  }
  shell.calls.clear();
  qwd::logo_page early(clip, nullptr, shell);
  early.openContents();
  driver.stepFrames(3);
  early.endVisit();
  early.closeContents();
  // As many frames as the whole movie has, enough to reach its end had it kept playing.
  driver.stepFrames(movie->totalFrames());
  EXPECT_TRUE(shell.calls.empty()) << "a page left before the end opens nothing";
}

TEST_F(UpPagesTest, TheBrightnessAdviceLeadsIntoTheTutorialAtEveryVisit) {
  auto clip = onStage("lightingPage");
  // Both visits use the same clip with a new page. A listener left over from the first would
  // answer the second tap too and make three page changes out of two.
  for (int visit = 0; visit < 2; ++visit) {
    qwd::lighting_page page(clip, nullptr, shell);
    page.openContents();
    EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), "ご利用端末の「明るさ」調整の推奨");
    EXPECT_EQ(clip->childAs<platform::TextField>("btnText")->text(), "設定を完了する");
    driver.tap("lightingPage.btn0");
    page.endVisit();
    page.closeContents();
  }
  EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::tutorial_page),
                                                   testsupport::pageChange(qwd::Pages::tutorial_page)}));
}

TEST_F(UpPagesTest, SymbolNamesAreUtf8) {
  auto clip = platform::Library::instance().createAs<platform::MovieClip>("s20_強化アニメ_468");
  // The frame count shows that the intended symbol was found and not merely some clip.
  EXPECT_EQ(clip->totalFrames(), 368);
}

}  // namespace
