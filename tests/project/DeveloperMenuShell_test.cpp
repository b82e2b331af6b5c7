// The shell carries the developer menu only in debug mode and only when it
// is built in (CARDRPG_DEVELOPER_MENU); the busy indicator lies over it.
#include <gtest/gtest.h>

#include "models/TempStore.h"
#include "project/Game.h"
#include "support/DisplaySearch.h"
#include "support/ShellFixture.h"
#include "utils/loadingController.h"

namespace {

class DeveloperMenuShell : public testsupport::ShellFixture {
 protected:
  // The base class takes the shell down first; then the flag is cleared, because it is static and
  // would otherwise carry over into the next test.
  void TearDown() override {
    ShellFixture::TearDown();
    qwd::TempStore::debugMode = false;
  }
  // Finds the child by address. A higher index is drawn later and so lies on top, which is what
  // the comparisons below rely on. A missing child is recorded as a failure, and 0 is returned so
  // the test can go on.
  size_t indexIn(const platform::DisplayObjectContainer& parent, const platform::DisplayObject* child) {
    for (size_t i = 0; i < parent.numChildren(); ++i)
      if (parent.getChildAt(i).get() == child) return i;
    ADD_FAILURE() << "not a child";
    return 0;
  }
};

TEST_F(DeveloperMenuShell, WithoutDebugModeThereIsNoPanel) {
  qwd::TempStore::debugMode = false;
  launchToTitle();
  EXPECT_EQ(game->debugLayer, nullptr);
  EXPECT_EQ(game->busyLayer, nullptr);
  EXPECT_EQ(game->debugMenu(), nullptr);
  EXPECT_FALSE(testsupport::holdsSymbol(*stage, "debugPage"));
  // Without a busy layer the indicator has to go on the menu layer.
  game->loadingStart();
  ASSERT_NE(game->loadingSlot(), nullptr);
  EXPECT_EQ(game->loadingSlot()->lmc->parent(), game->menu_layer.get());
}

TEST_F(DeveloperMenuShell, InDebugModeThePanelLiesUnderTheBusyIndicatorWhereItIsBuiltIn) {
  qwd::TempStore::debugMode = true;
  launchToTitle();
#if CARDRPG_DEVELOPER_MENU
  ASSERT_NE(game->debugLayer, nullptr);
  ASSERT_NE(game->debugMenu(), nullptr);
  EXPECT_TRUE(testsupport::holdsSymbol(*game->debugLayer, "debugPage"));
  // -640 puts the panel one full stage width to the left, out of view.
  EXPECT_EQ(game->debugLayer->child("debugPage")->x(), -640) << "retracted";
  auto& main = *game->main_layer;
  const size_t debug = indexIn(main, game->debugLayer.get());
  EXPECT_GT(debug, indexIn(main, game->sns_layer.get()));
  EXPECT_GT(debug, indexIn(main, game->menu_layer.get()));
  // If the panel's layer is at index 5, the busy layer must be at exactly 6 and the item box layer
  // at 7 or higher.
  EXPECT_EQ(indexIn(main, game->busyLayer.get()), debug + 1);
  EXPECT_GT(indexIn(main, game->itemBoxLayer.get()), debug + 1);
  game->loadingStart();
  ASSERT_NE(game->loadingSlot(), nullptr);
  EXPECT_EQ(game->loadingSlot()->lmc->parent(), game->busyLayer.get()) << "the busy indicator covers the panel";
#else
  EXPECT_EQ(game->debugLayer, nullptr) << "a build without the developer menu has no panel";
  EXPECT_FALSE(testsupport::holdsSymbol(*stage, "debugPage"));
#endif
}

}  // namespace
