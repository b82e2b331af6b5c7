// The first-load page on a bare stage: its texts and the sword gauge it opens
// over its clip for the master-data pipeline.
#include "view/up/initial_page.h"

#include <gtest/gtest.h>

#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "support/FakePageShell.h"
#include "support/StageFixture.h"
#include "utils/loadingController.h"

namespace {

// The fixture puts a new "initialPage" clip on the stage before each test but leaves building the
// page to the test body, so the clip's child count can be taken before the page adds anything.
class InitialPageTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    auto& lib = platform::Library::instance();
    // The library is a singleton shared by the tests of this process, so only the first test that
    // finds the symbol absent loads the directory.
    if (!lib.has("initialPage")) lib.loadDirectory(assetsDir() + "/library");
    clip = lib.createAs<platform::MovieClip>("initialPage");
    clip->setName("initialPage");
    stage->addChild(clip);
  }
  std::shared_ptr<platform::TextField> field(const char* name) { return clip->childAs<platform::TextField>(name); }
  std::shared_ptr<platform::MovieClip> clip;
  testsupport::FakePageShell shell;
};

TEST_F(InitialPageTest, ShowsTheVersionAndTheFirstStartNoticeAsHtml) {
  qwd::initial_page::appDisplayVersion = "ver 1.2.3";
  qwd::initial_page page(clip, nullptr, shell);
  page.openContents();
  EXPECT_EQ(field("ver")->text(), "ver 1.2.3");
  EXPECT_EQ(field("ex")->htmlText(), "初回起動時のみ､初期ﾃﾞｰﾀを読込むため<br>多少時間がかかります｡ご了承ください｡");
  EXPECT_EQ(field("ex")->text().find("<br>"), std::string::npos) << "the line break is HTML, not shown as typed";
  page.closeContents();
  // The version is static and outlives the page, so it is cleared to keep the text out of later
  // tests.
  qwd::initial_page::appDisplayVersion.clear();
}

TEST_F(InitialPageTest, TheGaugeOverTheClipGrowsWithProgressAndLeavesWithThePage) {
  const auto before = clip->numChildren();
  qwd::initial_page page(clip, nullptr, shell);
  page.openContents();
  ASSERT_EQ(clip->numChildren(), before + 2) << "a blocking layer and the gauge";
  // The last index is the top of the display list, so the gauge lies above the blocking layer.
  auto gauge = std::dynamic_pointer_cast<platform::MovieClip>(clip->getChildAt(clip->numChildren() - 1));
  ASSERT_TRUE(gauge);
  EXPECT_DOUBLE_EQ(gauge->x(), 320);
  EXPECT_DOUBLE_EQ(gauge->y(), 480);
  EXPECT_DOUBLE_EQ(gauge->findChild("bar")->height(), 0);
  // The call names no page: the open page's gauge is reached through the controller's static
  // interface. Progress 40 gives a bar height of 130, which is 3.25 per point.
  qwd::loadingController::update(40);
  EXPECT_DOUBLE_EQ(gauge->findChild("bar")->height(), 130);
  qwd::loadingController::updateStatus("マスターデータ 40%");
  EXPECT_EQ(field("status")->text(), "マスターデータ 40%");
  page.closeContents();
  EXPECT_EQ(clip->numChildren(), before) << "the gauge and its blocking layer are removed";
}

}  // namespace
