/*
 * Checks the cover that DialogShade lays over the top and bottom bars while a page's dialog is
 * open, and its hiding of the item box and social layers. A call to hold returns a handle that
 * keeps the effect until it is released, and the tests take and release handles in different
 * orders. The fixture builds a small layer tree and uses hit tests and child indices to see what
 * lies on top.
 */
#include "project/DialogShade.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "support/StageFixture.h"

namespace {

using platform::Sprite;

// The shell's layers as the shell stacks them, a bottom bar of 640 x 110 at
// y 850 and a top bar of 640 x 120 on the menu layer, and a dialog over it.
class DialogShadeTest : public testsupport::StageFixture {
 protected:
  std::shared_ptr<Sprite> layer(const char* name) {
    auto l = std::make_shared<Sprite>();
    l->setName(name);
    stage->addChild(l);
    return l;
  }
  std::shared_ptr<Sprite> bar(double y, double h) {
    auto b = std::make_shared<Sprite>();
    // The filled rectangle gives the bar an area that hit tests can find.
    b->graphics().beginFill(0x3A2A1A);
    b->graphics().drawRect(0, 0, 640, h);
    b->setY(y);
    menu->addChild(b);
    return b;
  }

  // Members are initialised in declaration order, and that order builds the tree: the layers stack
  // on the stage as listed, bar() needs menu to exist already, and shade comes last because it
  // takes the finished layers.
  std::shared_ptr<Sprite> contents = layer("contents_layer");
  std::shared_ptr<Sprite> page = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> menu = layer("menu_layer");
  std::shared_ptr<Sprite> sns = layer("sns_layer");
  std::shared_ptr<Sprite> itemBox = layer("itemBoxLayer");
  std::shared_ptr<Sprite> under = bar(850, 110);
  std::shared_ptr<Sprite> up = bar(0, 120);
  std::shared_ptr<Sprite> notice = std::make_shared<Sprite>();
  std::unique_ptr<qwd::DialogShade> shade = std::make_unique<qwd::DialogShade>(
      qwd::DialogShade::Layers{contents, menu, sns, itemBox},
      [this] { return std::vector<std::shared_ptr<platform::DisplayObject>>{under, up}; });

  void SetUp() override {
    contents->addChild(page);
    menu->addChild(notice);  // a dialog of the menu layer, above the bars
  }
  std::shared_ptr<platform::DisplayObject> barCover() const { return menu->getChildByName("dialogBarCover"); }
};

TEST_F(DialogShadeTest, APagesDialogCoversTheBarsAndHidesTheTabAndTheSocialButton) {
  auto hold = shade->hold(*page, true);
  auto cover = barCover();
  ASSERT_TRUE(cover) << "the bars are covered";
  // The menu's children end up as under 0, up 1, cover 2, notice 3.
  EXPECT_EQ(menu->getChildIndex(*cover), menu->getChildIndex(*up) + 1) << "just above the bars, under the menu's dialogs";
  EXPECT_LT(menu->getChildIndex(*cover), menu->getChildIndex(*notice));
  // It takes the presses on either bar, and none between them.
  EXPECT_EQ(stage->hitTarget(320, 900), cover.get());
  EXPECT_EQ(stage->hitTarget(320, 60), cover.get());
  EXPECT_NE(stage->hitTarget(320, 480), cover.get());
  EXPECT_FALSE(itemBox->visible());
  EXPECT_FALSE(sns->visible());

  hold.reset();
  EXPECT_FALSE(barCover());
  EXPECT_TRUE(itemBox->visible());
  EXPECT_TRUE(sns->visible());
}

TEST_F(DialogShadeTest, EveryHoldCountsAndWhatWasHiddenBeforeStaysHidden) {
  // Hidden before any hold is taken, so releasing the last one must not show it.
  sns->setVisible(false);
  auto menuDialog = shade->hold(*menu, true);
  EXPECT_FALSE(barCover()) << "a dialog of the menu layer covers the bars with its own cover";
  EXPECT_FALSE(itemBox->visible());
  auto pageDialog = shade->hold(*page, false);
  ASSERT_TRUE(barCover());
  // Releases the older hold first, which shows that the item box returns only with the last
  // release, in whatever order the holds end.
  menuDialog.reset();
  EXPECT_TRUE(barCover());
  EXPECT_FALSE(itemBox->visible()) << "the page's dialog still holds";
  pageDialog.reset();
  EXPECT_TRUE(itemBox->visible());
  EXPECT_FALSE(sns->visible()) << "back as it was before";
}

TEST_F(DialogShadeTest, TheItemBoxsOwnDialogsHoldNothingAndAHoldOutlivesTheShade) {
  auto box = std::make_shared<Sprite>();
  itemBox->addChild(box);
  EXPECT_FALSE(shade->hold(*box, true));
  EXPECT_TRUE(itemBox->visible());

  auto hold = shade->hold(*page, true);
  // Destroys the shade while a hold is still out; releasing that hold afterwards must not depend
  // on the shade.
  shade.reset();
  EXPECT_FALSE(barCover()) << "the shade takes its cover away with it";
  EXPECT_NO_FATAL_FAILURE(hold.reset());
}

}  // namespace
