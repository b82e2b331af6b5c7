/*
 * Opens the busy indicator, the spinner, the gauges and the connection error dialogs on a layer
 * and reads back what stands there. The newest controller is the one that the static update and
 * updateStatus act on, and gaugeType tells them which kind of gauge to move. Closing or destroying
 * a controller must take its clips off the layer and stop its animation. Taps and frames come from
 * the driver.
 */
#include "utils/loadingController.h"

#include <gtest/gtest.h>

#include "platform/display/TextField.h"
#include "support/DialogFixture.h"
#include "utils/commentUtil.h"

namespace {

using namespace platform;
using qwd::loadingController;

class LoadingControllerTest : public testsupport::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // gaugeType is static, so a gauge opened by an earlier test would otherwise still be set here.
    loadingController::gaugeType.clear();
  }
  std::string text(const std::shared_ptr<DisplayObjectContainer>& in, const char* path) {
    return in->childAs<TextField>(path)->text();
  }
};

TEST_F(LoadingControllerTest, TheBusyIndicatorBlocksEveryPressAndTurns) {
  loadingController busy;
  EXPECT_EQ(loadingController::instance, &busy);
  busy.loadingControllerMc(layer);
  // Children are listed from the bottom up: the blocker covers the page and the indicator stands
  // above it.
  EXPECT_EQ(layerSymbols(), (std::vector<std::string>{"blockLayer2", "loadingMc"}));
  EXPECT_EQ(busy.blocker()->width(), 640);
  EXPECT_EQ(busy.blocker()->height(), 960);
  EXPECT_EQ(busy.lmc->x(), 320);
  EXPECT_EQ(busy.lmc->y(), 480);
  EXPECT_EQ(text(busy.lmc, "title"), "データ通信中…");
  EXPECT_EQ(text(busy.lmc, "ex"), "※電波の良いところでプレイをお願いします。");
  // Points near two opposite corners both hit the blocker, so presses do not reach the page below.
  EXPECT_EQ(stage->hitTarget(10, 10), busy.blocker().get());
  EXPECT_EQ(stage->hitTarget(630, 950), busy.blocker().get());
  // Holding param here lets its rotation be read after the controller has let go of the clip.
  auto param = busy.lmc->child("param");
  driver.stepFrames(3);
  // 10 degrees a frame.
  EXPECT_DOUBLE_EQ(param->rotation(), 30);

  busy.deleteLoadingStage();
  EXPECT_EQ(layer->numChildren(), 0u);
  EXPECT_FALSE(busy.lmc);
  driver.stepFrames(3);
  // Three more frames have passed without a turn, so closing also stopped the frame listener.
  EXPECT_DOUBLE_EQ(param->rotation(), 30);
  EXPECT_NO_THROW(busy.deleteLoadingStage());
}

TEST_F(LoadingControllerTest, TheSmallSpinnerTurnsWithoutABlocker) {
  loadingController spinner;
  spinner.loadingControllerMini(layer, 30, 25);
  EXPECT_EQ(layerSymbols(), (std::vector<std::string>{"loadingMcMini"}));
  EXPECT_EQ(spinner.lmc->x(), 30);
  EXPECT_EQ(spinner.lmc->y(), 25);
  driver.stepFrames(2);
  EXPECT_DOUBLE_EQ(spinner.lmc->child("param")->rotation(), 20);
}

TEST_F(LoadingControllerTest, GaugesFollowUpdateByTheirKind) {
  loadingController::update(50);  // no gauge opened yet: nothing to do
  EXPECT_TRUE(loadingController::gaugeType.empty());

  // A page with a field called status, which is where updateStatus writes. The drawn rectangle
  // gives it the size that the blocker takes over.
  auto firstLoad = std::make_shared<Sprite>();
  auto status = std::make_shared<TextField>();
  status->setName("status");
  firstLoad->addChild(status);
  firstLoad->graphics().beginFill(0x000000);
  firstLoad->graphics().drawRect(0, 0, 640, 960);
  stage->addChild(firstLoad);
  {
    // The inner block destroys this controller at its end, which must remove the gauge and leave
    // the status field as the page's one child.
    loadingController sword;
    sword.sordLoader(firstLoad);
    EXPECT_EQ(loadingController::gaugeType, "sword");
    EXPECT_EQ(sword.blocker()->width(), 640);
    loadingController::update(0);
    EXPECT_DOUBLE_EQ(sword.lmc->child("bar")->height(), 0);
    loadingController::update(50);
    // The full sword bar is 325 high, so 50 percent is 162.5.
    EXPECT_DOUBLE_EQ(sword.lmc->child("bar")->height(), 162.5);
    loadingController::update(100);
    EXPECT_DOUBLE_EQ(sword.lmc->child("bar")->height(), 325);
    loadingController::updateStatus("マスターデータ読込中(42.5%)");
    EXPECT_EQ(status->text(), "マスターデータ読込中(42.5%)");
  }
  EXPECT_EQ(firstLoad->numChildren(), 1u);  // the gauge went with its controller

  loadingController bar;
  bar.barLoader(layer);
  EXPECT_EQ(layerSymbols(), (std::vector<std::string>{"blockLayer", "updateMc"}));
  struct Case {
    double percent, width;
    const char* shown;
  };
  // The bar is 400 wide and keeps fractions, 42.9 percent being 171.6, while the text drops them
  // and shows 42. The 0 after the 100 checks that a gauge can go back.
  const Case cases[] = {{37.5, 150, "37/100"}, {42.9, 171.6, "42/100"}, {100, 400, "100/100"}, {0, 0, "0/100"}};
  for (const auto& c : cases) {
    loadingController::update(c.percent);
    EXPECT_NEAR(bar.lmc->child("updateBar.bar")->width(), c.width, 1e-9);
    EXPECT_EQ(text(bar.lmc, "percent"), c.shown);
  }
  loadingController::updateStatus("ignored");  // the menu layer has no status field
  bar.deleteLoadingStage();
  EXPECT_NO_THROW(loadingController::update(10));  // the current controller shows nothing
}

TEST_F(LoadingControllerTest, TheRetryDialogRunsItsStepOncePerTap) {
  loadingController busy;
  int runs = 0;
  busy.connectOut(layer, &shell, [&] { ++runs; });
  auto box = busy.dialog()->box();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->symbol()->name, "commentBox2Big");
  EXPECT_EQ(text(box, "tbox.title"),
            "通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。");
  // Centred on the 960 high stage and then moved up by 100.
  EXPECT_DOUBLE_EQ(box->y(), 480 - box->height() / 2 - 100);
  EXPECT_EQ(layerSymbols(), (std::vector<std::string>{"blockLayer", "commentBox2Big", "blockLayer2"}));
  driver.tapAt(100, 100);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(layer->numChildren(), 0u);
  // The dialog has gone with the first tap, so the same spot no longer runs the step.
  driver.tapAt(100, 100);
  EXPECT_EQ(runs, 1);
}

TEST_F(LoadingControllerTest, ThePlainConnectionErrorOnlyCloses) {
  loadingController busy;
  // Without a step there is nothing to retry: another box and text are used, and the tap closes
  // the dialog without opening a page.
  busy.connectOut(layer, &shell);
  auto box = busy.dialog()->box();
  EXPECT_EQ(box->symbol()->name, "commentBox");
  EXPECT_EQ(text(box, "tbox.title"), "通信エラーが発生しました。電波の良いところで再度試してください");
  driver.tapAt(100, 100);
  EXPECT_EQ(layer->numChildren(), 0u);
  EXPECT_TRUE(shell.pages.empty());
}

TEST_F(LoadingControllerTest, TwoRetryDialogsStandOneAboveTheOtherAndEachRunsItsOwnStep) {
  loadingController busy;
  std::vector<int> runs;
  busy.connectOut(layer, &shell, [&] { runs.push_back(1); });
  busy.connectOut(layer, &shell, [&] { runs.push_back(2); });
  // Each dialog puts three children on the layer, as the single retry dialog above does.
  EXPECT_EQ(layer->numChildren(), 6u);
  driver.tapAt(100, 100);
  // The dialog opened last lies on top and takes the first tap. The one below keeps its own step
  // for the second.
  EXPECT_EQ(runs, std::vector<int>{2});
  EXPECT_EQ(layer->numChildren(), 3u);
  driver.tapAt(100, 100);
  EXPECT_EQ(runs, (std::vector<int>{2, 1}));
  EXPECT_EQ(layer->numChildren(), 0u);
}

}  // namespace
