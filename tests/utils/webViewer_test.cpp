/*
 * Opens pages in webViewer against a fake web view service and checks that one page at a time
 * shows in a container on the stage, below a bar that closes it. A page goes away by a press on
 * the bar, by closeWebView, by a second page or by the viewer's destruction. The service's open
 * views, the stage's child count and the shell's hold count should all fall back together, so the
 * tests compare them before and after. The loop is drained after finishLoading before the effects
 * of a load are checked.
 */
#include "utils/webViewer.h"

#include <gtest/gtest.h>

#include "platform/device/Devices.h"
#include "platform/device/FakeWebViewService.h"
#include "platform/display/Library.h"
#include "support/StageFixture.h"
#include "utils/GameShell.h"

namespace {

using platform::TextField;
using qwd::webViewer;

// A shell that counts the holds of its parts under a dialog still in force.
class HoldingShell : public qwd::GameShell {
 public:
  // Rises in holdUnderDialog and falls when the last copy of the returned handle goes, so it is
  // the number of holds in force.
  int held = 0;
  using qwd::GameShell::autoPageChange;
  void autoPageChange(double, const std::string&, const std::string&) override {}
  void loadingOut(std::function<void()>) override {}
  void hideLoading() override {}
  void showLoading() override {}
  platform::DisplayObjectContainer& snsLayer() override { return *sns_; }
  std::shared_ptr<void> holdUnderDialog(const platform::DisplayObjectContainer&, bool) override {
    ++held;
    // The handle holds a null pointer, yet its deleter still runs: a shared_ptr calls its deleter
    // even on null, unlike a unique_ptr. The deleter uses this, so the shell must outlive every
    // handle.
    return std::shared_ptr<void>(nullptr, [this](void*) { --held; });
  }

 private:
  std::shared_ptr<platform::Sprite> sns_ = std::make_shared<platform::Sprite>();
};

class WebViewerTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    auto& shared = platform::Library::instance();
    // The library is one instance for the whole process, so only the first test that finds the
    // symbol absent loads the directory.
    if (!shared.has(qwd::loadingController::MINI_SYMBOL)) shared.loadDirectory(assetsDir() + "/library");
    page->setName("page");
    stage->addChild(page);
  }
  platform::DeviceSet withWebViews() {
    platform::DeviceSet set;
    set.webViews = views;
    return set;
  }

  std::shared_ptr<platform::FakeWebViewService> views = std::make_shared<platform::FakeWebViewService>();
  // Members are built in declaration order, and withWebViews reads views here, so views has to
  // stay declared above this line.
  platform::Devices::Scope devices{withWebViews()};
  std::shared_ptr<platform::Sprite> page = std::make_shared<platform::Sprite>();
  HoldingShell shell;
};

TEST_F(WebViewerTest, OpensThePageUnderACloseBarOnTopOfTheStage) {
  webViewer viewer(page, shell);
  viewer.webView("https://example.com/news");
  ASSERT_TRUE(viewer.showing());
  ASSERT_EQ(stage->children().back(), viewer.container());
  auto& c = *viewer.container();
  ASSERT_EQ(c.numChildren(), 2u);
  // Child 0 is the bar and child 1 the spinner, until the first load ends.
  auto bar = std::dynamic_pointer_cast<TextField>(c.getChildAt(0));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->text(), "× 閉じる");
  EXPECT_DOUBLE_EQ(bar->boxWidth(), 640);
  EXPECT_DOUBLE_EQ(bar->boxHeight(), 50);
  EXPECT_TRUE(bar->background());
  EXPECT_EQ(bar->backgroundColor(), 0x000000u);
  EXPECT_TRUE(bar->border());
  EXPECT_FALSE(bar->selectable());
  EXPECT_EQ(bar->defaultTextFormat().size, 24);
  EXPECT_TRUE(bar->defaultTextFormat().bold);
  EXPECT_EQ(bar->defaultTextFormat().color, 0xFFFFFFu);
  EXPECT_EQ(bar->defaultTextFormat().align, "center");

  ASSERT_EQ(views->views().size(), 1u);
  const auto& record = *views->views()[0];
  EXPECT_EQ(record.viewport.x, 0);
  EXPECT_EQ(record.viewport.y, 50);
  EXPECT_EQ(record.viewport.width, 640);
  // The bar takes the top 50 and the view starts right below it: 50 + 910 = 960.
  EXPECT_EQ(record.viewport.height, 910);
  EXPECT_EQ(record.loads, std::vector<std::string>{"https://example.com/news"});

  auto mini = c.getChildAt(1);
  EXPECT_DOUBLE_EQ(mini->x(), 30);
  EXPECT_DOUBLE_EQ(mini->y(), 25);
  auto param = std::static_pointer_cast<platform::DisplayObjectContainer>(mini)->child("param");
  driver.stepFrames(3);
  EXPECT_DOUBLE_EQ(param->rotation(), 30);
}

TEST_F(WebViewerTest, FirstFinishedLoadRemovesTheSpinner) {
  webViewer viewer(page, shell);
  viewer.webView("https://example.com/");
  views->finishLoading();
  loop.drain();
  EXPECT_EQ(viewer.container()->numChildren(), 1u);  // the bar alone
  // Later loads finish in the same view too. The spinner is already gone, so a second removal
  // would hit the bar.
  views->finishLoading();
  loop.drain();
  EXPECT_TRUE(viewer.showing());
  EXPECT_EQ(viewer.container()->numChildren(), 1u);
}

TEST_F(WebViewerTest, PressOnTheBarBeforeTheLoadClosesEverything) {
  webViewer viewer(page, shell);
  size_t before = stage->numChildren();
  viewer.webView("https://example.com/");
  EXPECT_EQ(stage->numChildren(), before + 1);
  // The middle of the 640 by 50 bar. The viewer is gone before release is called, so the press
  // alone closes it.
  driver.pressAt(320, 25);
  EXPECT_FALSE(viewer.showing());
  EXPECT_EQ(stage->numChildren(), before);
  EXPECT_EQ(views->openViews(), 0u);
  driver.release();
  // A load that ends after the close must find nothing left to change.
  views->finishLoading();
  loop.drain();
  viewer.closeWebView();  // twice: nothing more
  EXPECT_EQ(stage->numChildren(), before);
}

TEST_F(WebViewerTest, ASecondPageReplacesTheFirst) {
  webViewer viewer(page, shell);
  viewer.webView("https://example.com/a");
  viewer.webView("https://example.com/b");
  EXPECT_EQ(views->openViews(), 1u);
  EXPECT_EQ(stage->numChildren(), 2u);  // the page and one container
  viewer.closeWebView();
  EXPECT_EQ(stage->numChildren(), 1u);
}

// The page covers the shell's social button and item box tab: they step
// back while it shows, one hold however many pages replace each other.
TEST_F(WebViewerTest, TheShellsPartsStepBackWhileAPageShows) {
  {
    webViewer viewer(page, shell);
    EXPECT_EQ(shell.held, 0);
    viewer.webView("https://example.com/a");
    EXPECT_EQ(shell.held, 1);
    // The hold must not stack: two pages in a row give 1, not 2, so that one close brings it back
    // to 0.
    viewer.webView("https://example.com/b");
    EXPECT_EQ(shell.held, 1);
    driver.pressAt(320, 25);
    EXPECT_EQ(shell.held, 0);
    driver.release();
    // Left open on purpose, so that the end of the block tests the hold's release by the
    // destructor.
    viewer.webView("https://example.com/c");
    EXPECT_EQ(shell.held, 1);
  }
  EXPECT_EQ(shell.held, 0);
}

TEST_F(WebViewerTest, NoEmbeddedWebViewShowsNothing) {
  views->setAvailable(false);
  webViewer viewer(page, shell);
  viewer.webView("https://example.com/");
  EXPECT_FALSE(viewer.showing());
  EXPECT_EQ(shell.held, 0);
  EXPECT_EQ(stage->numChildren(), 1u);
  // Closing with nothing open must simply return.
  viewer.closeWebView();
}

TEST_F(WebViewerTest, AnOwnerThatEndsTakesThePageWithIt) {
  {
    webViewer viewer(page, shell);
    viewer.webView("https://example.com/");
  }
  EXPECT_EQ(stage->numChildren(), 1u);
  EXPECT_EQ(views->openViews(), 0u);
  // The viewer no longer exists here, so a late load must not call back into it.
  views->finishLoading();
  loop.drain();
}

}  // namespace
