/*
 * Plays a list of names as successive banners on a display layer and checks their order, the sound
 * of each, the pause before the completion callback and the cleanup on destruction. The fixture's
 * loop drives the window: stepFrames moves the banner's clip and advance lets the pause run out.
 */
#include "utils/strategyPushListWindow.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "platform/display/Sprite.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "platform/store/DataDirectory.h"
#include "platform/tween/TweenEngine.h"
#include "support/ShellFixture.h"
#include "support/StageFixture.h"
#include "support/TempDir.h"

using namespace platform;
using qwd::strategyPushListWindow;

namespace {

class StrategyPushListWindowTest : public testsupport::StageFixture {
 protected:
  TweenEngine tweens{loop};
  testsupport::TempDir dir;
  RecordingSoundBackend sounds;
  Sounds::Scope soundScope{sounds};
  std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();

  void SetUp() override {
    // The store is closed before the root moves, so that none stays open on the previous
    // directory; TearDown closes it again before clearing the root.
    qwd::LocalKVS::close();
    DataDirectory::setRoot(dir.path());
    testsupport::loadBundledLibrary();
    stage->addChild(layer);
  }
  void TearDown() override {
    qwd::LocalKVS::close();
    DataDirectory::setRoot("");
  }
  int frames() const { return static_cast<int>(Library::instance().symbol("pushListMc").frames); }
};

TEST_F(StrategyPushListWindowTest, ThreeNamesPlayThreeBannersInOrderThenCallBackOnce) {
  strategyPushListWindow w(layer);
  int calls = 0;
  std::vector<size_t> shown;
  w.setOpenList({"一", "二", "三"}, [&] { ++calls; });
  // The loop ends at the first callback or after 400 frames, so a window that never finishes fails
  // the count below and does not hang the test.
  for (int i = 0; i < 400 && calls == 0; ++i) {
    if (shown.empty() || shown.back() != w.index()) shown.push_back(w.index());
    EXPECT_LE(layer->numChildren(), 1u) << "banners never overlap";
    loop.stepFrames(1);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shown, (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(sounds.names(), (std::vector<std::string>{"trust_get", "trust_get", "trust_get"}));
  EXPECT_EQ(layer->numChildren(), 0u);
  loop.advance(5000);
  EXPECT_EQ(calls, 1);
}

TEST_F(StrategyPushListWindowTest, OneNameCallsBackTwoSecondsAfterItsLastFrame) {
  strategyPushListWindow w(layer);
  int calls = 0;
  w.setOpenList({"作戦"}, [&] { ++calls; });
  ASSERT_TRUE(w.banner());
  EXPECT_DOUBLE_EQ(w.banner()->y(), 250);
  // The banner already stands on its first frame, so frames() - 1 steps reach the last. Then 1950
  // ms is still short of the two seconds, and 1950 + 150 = 2100 is past them.
  loop.stepFrames(frames() - 1);  // the last frame shows
  loop.advance(1950);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(w.banner());
  loop.advance(150);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(w.banner());
}

TEST_F(StrategyPushListWindowTest, DroppingTheWindowRemovesItsBannerAndNeverCallsBack) {
  // The counter lives outside the inner block, so a callback that came after the window's end
  // would still write to a live variable and be noticed.
  int calls = 0;
  {
    strategyPushListWindow w(layer);
    w.setOpenList({"作戦"}, [&] { ++calls; });
    EXPECT_EQ(layer->numChildren(), 1u);
  }
  EXPECT_EQ(layer->numChildren(), 0u);
  loop.advance(5000);
  EXPECT_EQ(calls, 0);
}

}  // namespace
