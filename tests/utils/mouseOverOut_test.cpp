/*
 * Sends a clip to its "over" or "out" frame when the pointer enters or leaves it, and holds it
 * there. The fixture wires the two handlers to a library button's roll events, and the tests move
 * the pointer and read the frame label. The subscriptions are kept in a member so that they last
 * as long as the test.
 */
#include "utils/mouseOverOut.h"

#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"
#include "support/StageFixture.h"

namespace {

using namespace platform;

class MouseOverOutTest : public testsupport::StageFixture {
 protected:
  qwd::mouseOverOut mouse;
  std::vector<platform::Subscription> keep;
  std::shared_ptr<MovieClip> button;

  void SetUp() override {
    library.loadDirectory(assetsDir() + "/library");
    button = library.createAs<MovieClip>("ExampleHoverButton");
    button->setName("btn");
    button->setPosition(100, 100);
    stage->addChild(button);
    keep.push_back(button->addEventListener(PointerEvent::ROLL_OVER, [this](Event& e) { mouse.MouseOver(e); }));
    keep.push_back(button->addEventListener(PointerEvent::ROLL_OUT, [this](Event& e) { mouse.MouseOut(e); }));
  }
};

TEST_F(MouseOverOutTest, HoverFramesFollowThePointer) {
  driver.moveTo(150, 120);
  EXPECT_EQ(driver.label("btn"), "over");
  EXPECT_FALSE(button->isPlaying());
  // The label must still hold after three more frames, which shows that the clip was stopped and
  // not just passing through.
  driver.stepFrames(3);
  EXPECT_EQ(driver.label("btn"), "over");
  driver.moveTo(500, 500);
  EXPECT_EQ(driver.label("btn"), "out");
  EXPECT_FALSE(button->isPlaying());
}

TEST_F(MouseOverOutTest, AButtonWhoseChildrenTakeNoPressesChangesFrameAsAWhole) {
  // Over the caption text: with its children's pointer flag off the clip itself is the target.
  button->setMouseChildren(false);
  Point onCaption = button->localToGlobal({60, 24});
  ASSERT_EQ(stage->hitTarget(onCaption.x, onCaption.y), button.get());
  driver.moveTo(onCaption.x, onCaption.y);
  EXPECT_EQ(driver.label("btn"), "over");
}

TEST_F(MouseOverOutTest, ATargetThatIsNoClipIsLeftAlone) {
  std::vector<platform::Subscription> keep;
  Event e("rollOver");
  // A bare dispatcher is no display object, so the handler gets an event whose target has no
  // frames to change.
  EventDispatcher plain;
  keep.push_back(plain.addEventListener("rollOver", [this](Event& ev) { mouse.MouseOver(ev); }));
  EXPECT_NO_THROW(plain.dispatchEvent(e));
}

}  // namespace
