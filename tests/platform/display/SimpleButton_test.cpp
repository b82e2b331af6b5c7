/*
 * Checks which state a button shows as the pointer enters, presses, releases and leaves, and which
 * points count as the button. The states are rectangles of different sizes, so a test can pick a
 * point that is in the hit area but outside the state on show.
 */
#include "platform/display/SimpleButton.h"

#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "support/StageFixture.h"

using namespace platform;

namespace {

std::shared_ptr<Shape> rect(double w, double h) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(0x00CCFF, 1);
  s->graphics().drawRect(0, 0, w, h);
  return s;
}

class SimpleButtonTest : public testsupport::StageFixture {
 protected:
  std::shared_ptr<SimpleButton> button = std::make_shared<SimpleButton>();
  // With the button at (100, 100) the up state covers 100..200 by 100..140 on the stage, and the
  // hit area 100..300 by 100..180.
  std::shared_ptr<Shape> up = rect(100, 40), over = rect(110, 44), down = rect(90, 36), hit = rect(200, 80);

  void SetUp() override {
    button->setStates(up, over, down, hit);
    button->setName("b");
    button->setPosition(100, 100);
    stage->addChild(button);
  }
};

TEST_F(SimpleButtonTest, ShowsTheStateOfThePointerAndTakesPressesOverItsHitArea) {
  std::vector<platform::Subscription> keep;
  EXPECT_EQ(button->currentStateObject(), up);
  driver.moveTo(250, 170);  // outside the up state, inside the hit area
  EXPECT_EQ(stage->hitTarget(250, 170), button.get());
  EXPECT_EQ(button->currentStateObject(), over);
  int clicks = 0;
  keep.push_back(button->addEventListener(PointerEvent::CLICK, [&](Event&) { ++clicks; }));
  stage->pointerDown(250, 170);
  EXPECT_EQ(button->currentStateObject(), down);
  stage->pointerUp(250, 170);
  EXPECT_EQ(button->currentStateObject(), over);
  EXPECT_EQ(clicks, 1);
  driver.moveTo(600, 900);
  EXPECT_EQ(button->currentStateObject(), up);
  EXPECT_EQ(stage->hitTarget(310, 185), stage.get());  // past the hit area
}

TEST_F(SimpleButtonTest, WithoutAHitStateTheUpStateIsTheHitArea) {
  // Null states are accepted: the up state then stands in for the missing over state and hit area.
  button->setStates(up, nullptr, nullptr, nullptr);
  EXPECT_EQ(stage->hitTarget(150, 120), button.get());
  EXPECT_EQ(stage->hitTarget(250, 170), stage.get());
  driver.moveTo(150, 120);
  EXPECT_EQ(button->currentStateObject(), up);  // no over state: the up state shows
  // With its pointer flag off the button takes no points, and they fall through to the stage.
  button->setMouseEnabled(false);
  EXPECT_EQ(stage->hitTarget(150, 120), stage.get());
}

}  // namespace
