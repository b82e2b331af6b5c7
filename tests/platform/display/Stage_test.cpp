/*
 * Checks how the stage finds the object under a point and carries events through the tree, and how
 * the tree, its sizes and dragging behave. The fixture nests a few filled boxes, since an object
 * is hit by what is drawn in it, and pointer calls are then made at stage coordinates. Listeners
 * write to a log or a counter that is compared afterwards. A listener is removed when its handle
 * ends, so the tests hold the handles for as long as they want to hear events.
 */
#include "platform/display/Stage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "support/StageFixture.h"

using namespace platform;
using ::testing::ElementsAre;

namespace {

std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
  auto s = std::make_shared<Sprite>();
  s->setName(name);
  s->setPosition(x, y);
  s->graphics().beginFill(0xFFFFFF, 1);
  // Drawn from the object's own origin and moved by its position, so scale and rotation work
  // around the top left corner. A width and height of 0 give an object with no area of its own,
  // which is hit only through its children.
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

// root > panel > button > label (a shape), plus a sibling cover above the panel.
class StageTest : public testsupport::StageFixture {
 protected:
  std::shared_ptr<Sprite> root = box("root", 0, 0, 0, 0);
  std::shared_ptr<Sprite> panel = box("panel", 100, 100, 300, 300);
  // Placed inside the panel, so it covers 150..250 by 150..190 on the stage. The point (160, 160)
  // used throughout lies on it and on its label; (350, 350) lies on the panel only.
  std::shared_ptr<Sprite> button = box("button", 50, 50, 100, 40);
  std::shared_ptr<Shape> label = std::make_shared<Shape>();
  std::vector<std::string> log;

  void SetUp() override {
    label->setName("label");
    label->graphics().beginFill(0, 1);
    label->graphics().drawRect(0, 0, 20, 20);
    stage->addChild(root);
    root->addChild(panel);
    panel->addChild(button);
    button->addChild(label);
  }

  std::vector<platform::Subscription> keep;

  void record(DisplayObject& o, const char* type, const std::string& tag) {
    keep.push_back(o.addEventListener(type, [this, tag](Event& e) {
      const char* phase = e.phase() == Event::Phase::Capturing ? "capture"
                          : e.phase() == Event::Phase::AtTarget ? "target"
                                                                : "bubble";
      log.push_back(tag + " " + phase + " " + e.type());
    }));
    // The capture flag makes a second listener for the way down. On the target itself it stays
    // silent: a press on the button notes "target" once although both listeners are there.
    keep.push_back(o.addEventListener(type, [this, tag](Event& e) { log.push_back(tag + " capture " + e.type()); }, true));
  }
};

TEST_F(StageTest, PressOnNestedButtonRunsCaptureTargetBubble) {
  for (auto* o : std::vector<DisplayObject*>{stage.get(), root.get(), panel.get(), button.get()})
    record(*o, PointerEvent::MOUSE_DOWN, o->name());
  // The point lies on the label, but the label is a shape and no target itself, so the button that
  // holds it becomes the target.
  stage->pointerDown(160, 160);
  EXPECT_THAT(log, ElementsAre("stage capture mouseDown", "root capture mouseDown", "panel capture mouseDown",
                               "button target mouseDown", "panel bubble mouseDown", "root bubble mouseDown",
                               "stage bubble mouseDown"));
}

TEST_F(StageTest, PathIsFixedBeforeDispatchAndStopPropagationEndsIt) {
  std::vector<platform::Subscription> keep;
  // Removing the button from its panel in the capture phase does not change who hears the event.
  keep.push_back(root->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event&) { button->removeFromParent(); }, true));
  keep.push_back(panel->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event& e) {
    log.push_back("panel");
    // Ends the walk after the current object and not at once: the panel's second listener still
    // runs, the one on the root does not.
    e.stopPropagation();
  }));
  keep.push_back(panel->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event&) { log.push_back("panel second"); }));
  keep.push_back(root->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event&) { log.push_back("root"); }));
  stage->pointerDown(160, 160);
  EXPECT_THAT(log, ElementsAre("panel", "panel second"));
}

TEST_F(StageTest, ClickOnlyWhenPressAndReleaseHitTheSameObject) {
  struct Case {
    Point press, release;
    int clicks;
    int releaseOutside;
  };
  const Case cases[] = {
      {{160, 160}, {170, 165}, 1, 0},  // both on the button (the shape belongs to it)
      {{160, 160}, {350, 350}, 0, 1},  // released on the panel
      {{350, 350}, {160, 160}, 0, 0},  // pressed on the panel, released on the button
      {{160, 160}, {600, 900}, 0, 1},  // released on nothing (the stage)
  };
  for (const Case& c : cases) {
    int clicks = 0, outside = 0;
    // Both handles end with each turn of the loop, so no listener is left holding references to
    // the counters of an earlier case.
    auto a = button->addEventListener(PointerEvent::CLICK, [&](Event&) { ++clicks; });
    auto b = button->addEventListener(PointerEvent::RELEASE_OUTSIDE, [&](Event&) { ++outside; });
    stage->pointerDown(c.press.x, c.press.y);
    stage->pointerUp(c.release.x, c.release.y);
    EXPECT_EQ(clicks, c.clicks) << c.press.x << "," << c.press.y << " -> " << c.release.x << "," << c.release.y;
    EXPECT_EQ(outside, c.releaseOutside) << c.press.x << " -> " << c.release.x;
  }
}

TEST_F(StageTest, ClickBubblesToThePanelWithTheButtonAsTarget) {
  std::vector<platform::Subscription> keep;
  DisplayObject* target = nullptr;
  DisplayObject* current = nullptr;
  keep.push_back(panel->addEventListener(PointerEvent::CLICK, [&](Event& e) {
    // The target is where the click landed, the current target is the object whose listener is
    // running.
    target = e.targetObject();
    current = e.currentTargetObject();
  }));
  driver.tapAt(160, 160);
  EXPECT_EQ(target, button.get());
  EXPECT_EQ(current, panel.get());
}

TEST_F(StageTest, RollOverAndOutGoToEachObjectEnteredOrLeftWithoutBubbling) {
  std::vector<platform::Subscription> keep;
  for (auto* o : std::vector<DisplayObject*>{root.get(), panel.get(), button.get()}) {
    keep.push_back(o->addEventListener(PointerEvent::ROLL_OVER, [this, o](Event& e) {
      // If the event bubbled, the panel would hear the button's event with a target other than
      // itself, and the note would say so.
      log.push_back("over " + o->name() + (e.targetObject() == o ? "" : " (foreign target)"));
    }));
    keep.push_back(o->addEventListener(PointerEvent::ROLL_OUT, [this, o](Event& e) {
      log.push_back("out " + o->name() + (e.targetObject() == o ? "" : " (foreign target)"));
    }));
  }
  stage->pointerMove(350, 350);  // onto the panel
  stage->pointerMove(160, 160);  // onto the button
  stage->pointerMove(165, 160);  // still on it
  stage->pointerMove(600, 900);  // off everything
  // Going from the panel to the button leaves neither the root nor the panel, so no "out" is noted
  // until the pointer is off everything. Objects are entered from the outside in and left from the
  // inside out.
  EXPECT_THAT(log, ElementsAre("over root", "over panel", "over button", "out button", "out panel", "out root"));
}

TEST_F(StageTest, HitTestsIgnoreAlphaSkipInvisibleAndHonourPointerFlags) {
  auto cover = box("cover", 0, 0, 640, 960);
  root->addChild(cover);
  struct Case {
    const char* what;
    std::function<void()> setUp;
    // Null stands for the stage, which takes a point that nothing else does.
    DisplayObject* expected;
  };
  const Case cases[] = {
      {"cover on top takes it", [] {}, cover.get()},
      {"alpha 0 still takes it", [&] { cover->setAlpha(0); }, cover.get()},
      {"invisible is skipped", [&] { cover->setVisible(false); }, button.get()},
      {"pointer flag off is skipped", [&] { cover->setMouseEnabled(false); }, button.get()},
      {"children flag off: the panel takes it as a whole",
       [&] {
         cover->setVisible(false);
         panel->setMouseChildren(false);
       },
       panel.get()},
      {"a holder that is no target while its children are",
       [&] {
         cover->setVisible(false);
         panel->setMouseEnabled(false);
       },
       button.get()},
      {"holder off, outside its children: falls through to the stage",
       [&] {
         cover->setVisible(false);
         panel->setMouseEnabled(false);
       },
       nullptr},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The changes a case makes would last into the next one, so each flag a case can touch is put
    // back first.
    cover->setAlpha(1);
    cover->setVisible(true);
    cover->setMouseEnabled(true);
    panel->setMouseChildren(true);
    panel->setMouseEnabled(true);
    cases[i].setUp();
    // The last case, index 6, needs a point on the panel but off the button. This goes by
    // position, so a case put in before it shifts the index.
    Point p = i == 6 ? Point{350, 350} : Point{160, 160};
    DisplayObject* expected = cases[i].expected ? cases[i].expected : stage.get();
    EXPECT_EQ(stage->hitTarget(p.x, p.y), expected) << cases[i].what;
  }
}

TEST_F(StageTest, HitTestsFollowScaleRotationAndMasks) {
  panel->setScale(2);  // the button now spans stage (200..400, 200..280)
  EXPECT_EQ(stage->hitTarget(390, 270), button.get());
  panel->setScale(1);
  panel->setRotation(90);  // the panel now extends to the left of x 100
  EXPECT_EQ(stage->hitTarget(160, 160), stage.get());
  // A quarter turn sends the panel's own point (x, y) to (100 - y, 100 + x) on the stage. The
  // button's (60, 60) in the panel is therefore found at (40, 160).
  EXPECT_EQ(stage->hitTarget(100 - 60, 100 + 60), button.get());
  panel->setRotation(0);
  auto m = box("mask", 0, 0, 155, 960);
  stage->addChild(m);
  // The mask is filled and lies on top, yet the points below go to the button and the panel, so an
  // object in use as a mask takes no points itself. It ends at x 155: 150 still hits the button,
  // while at 160 the button is cut away and the panel behind it answers.
  button->setMask(m);
  EXPECT_EQ(stage->hitTarget(150, 160), button.get());
  EXPECT_EQ(stage->hitTarget(160, 160), panel.get());
}

TEST_F(StageTest, HitTestsSeeEveryChangeBelowACachedSubtree) {
  EXPECT_EQ(stage->hitTarget(500, 500), stage.get());  // bounds of the tree are now cached
  auto deep = box("deep", 0, 0, 0, 0);
  button->addChild(deep);
  EXPECT_EQ(stage->hitTarget(500, 500), stage.get());
  deep->graphics().beginFill(0xFF0000, 0);  // drawn later, through the same graphics
  // The object sits at the button's origin, (150, 150) on the stage, so this square covers
  // 490..510 both ways. The cached bounds have to grow or the point at 500 would be missed.
  deep->graphics().drawRect(340, 340, 20, 20);
  EXPECT_EQ(stage->hitTarget(500, 500), deep.get());
  // Moves the square to 590..610 in x, so the old point is free again and (600, 500) is taken.
  deep->setX(100);  // moved away, as a tween moves it
  EXPECT_EQ(stage->hitTarget(500, 500), stage.get());
  EXPECT_EQ(stage->hitTarget(600, 500), deep.get());
  deep->graphics().clear();
  EXPECT_EQ(stage->hitTarget(600, 500), stage.get());
  label->graphics().drawRect(0, 0, 1, 1);  // no fill: a shape only grows by its fills and lines
  // The button now runs from 100 + 3 * 50 = 250 to 100 + 3 * 150 = 550, so x 360 falls on it.
  // Unscaled it ended at 250.
  panel->setScaleX(3);
  EXPECT_EQ(stage->hitTarget(160 + 200, 160), button.get());
}

TEST_F(StageTest, MovesGoToWhateverIsUnderThePointerWithoutCapture) {
  std::vector<platform::Subscription> keep;
  auto other = box("other", 400, 400, 100, 100);
  root->addChild(other);
  int buttonMoves = 0, otherMoves = 0;
  keep.push_back(button->addEventListener(PointerEvent::MOUSE_MOVE, [&](Event&) { ++buttonMoves; }));
  keep.push_back(other->addEventListener(PointerEvent::MOUSE_MOVE, [&](Event&) { ++otherMoves; }));
  // Pressed on the button, but the press does not tie later moves to it: both go to the box under
  // the pointer.
  stage->pointerDown(160, 160);
  stage->pointerMove(450, 450);
  stage->pointerMove(460, 450);
  stage->pointerUp(460, 450);
  EXPECT_EQ(buttonMoves, 0);
  EXPECT_EQ(otherMoves, 2);
}

TEST_F(StageTest, AddedAndRemovedEvents) {
  std::vector<platform::Subscription> keep;
  auto child = box("child", 0, 0, 10, 10);
  auto grandchild = box("grandchild", 0, 0, 5, 5);
  // Joined before the listeners are added, so the grandchild's own "added" is not in the log.
  child->addChild(grandchild);
  for (auto* o : {child.get(), grandchild.get()}) {
    for (const char* t : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
      keep.push_back(o->addEventListener(t, [this, o](Event& e) {
        if (e.currentTargetObject() == o) log.push_back(o->name() + " " + e.type());
      }));
  }
  auto offStage = box("off", 0, 0, 10, 10);
  offStage->addChild(child);  // not on the stage: only "added"
  // Changing parents counts as leaving one and joining the other, so "removed" comes before
  // "added". The stage events follow, and they reach the grandchild as well.
  panel->addChild(child);     // moved onto the stage
  // "removed" is noted by the child alone, while leaving the stage is noted by both, the outer one
  // first.
  child->removeFromParent();
  EXPECT_THAT(log, ElementsAre("child added", "child removed", "child added", "child addedToStage",
                               "grandchild addedToStage", "child removed", "child removedFromStage",
                               "grandchild removedFromStage"));
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->stage(), nullptr);
}

TEST_F(StageTest, CustomEventsCarryDataAndNeverBubble) {
  std::vector<platform::Subscription> keep;
  Value got;
  int heardAbove = 0;
  keep.push_back(panel->addEventListener("animation_complete", [&](Event&) { ++heardAbove; }));
  keep.push_back(button->addEventListener("animation_complete", [&](Event& e) { got = e.as<CustomEvent>().data(); }));
  CustomEvent e("animation_complete", Record{{"mc", "draw"}});
  button->dispatchEvent(e);
  EXPECT_EQ(got["mc"], Value("draw"));
  EXPECT_EQ(heardAbove, 0);
  // Asking for the wrong event class throws and does not give a null.
  EXPECT_THROW(e.as<PointerEvent>(), Error);
}

TEST_F(StageTest, PlainDispatchersAddRemoveAndOnce) {
  std::vector<platform::Subscription> keep;
  EventDispatcher d;
  int a = 0, b = 0;
  auto ida = d.addEventListener("load_complete", [&](Event&) { ++a; });
  // Removed after its first call, so the second event leaves its counter at 1 although the handle
  // is still held.
  keep.push_back(d.once("load_complete", [&](Event&) { ++b; }));
  Event e1("load_complete");
  d.dispatchEvent(e1);
  Event e2("load_complete");
  d.dispatchEvent(e2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  ida.reset();
  EXPECT_FALSE(ida.active());
  Event e3("load_complete");
  d.dispatchEvent(e3);
  EXPECT_EQ(a, 2);
  // One listener was ended by its handle and the other by having run, so nothing is left for this
  // type.
  EXPECT_FALSE(d.hasEventListener("load_complete"));
  {
    // The handle ends with the block and takes the listener with it.
    auto sub = d.addEventListener("load_error", [&](Event&) { ++a; });
    EXPECT_TRUE(d.hasEventListener("load_error"));
  }
  EXPECT_FALSE(d.hasEventListener("load_error"));

  auto unfired = d.once("load_error", [&](Event&) { ++b; });
  unfired.reset();
  Event e4("load_error");
  d.dispatchEvent(e4);
  EXPECT_EQ(b, 1) << "a once-listener whose handle ended first never runs";

  auto gone = std::make_unique<EventDispatcher>();
  auto outlived = gone->addEventListener("load_complete", [&](Event&) { ++a; });
  gone.reset();
  outlived.reset();  // its dispatcher is gone: nothing to remove, nothing touched
  // A handle that outlived its dispatcher can still be asked, and says it is no longer active.
  EXPECT_FALSE(outlived.active());
}

TEST_F(StageTest, KeyDownDefaultCanBePrevented) {
  std::vector<platform::Subscription> keep;
  keep.push_back(stage->addEventListener(KeyboardEvent::KEY_DOWN, [](Event& e) {
    if (e.as<KeyboardEvent>().keyCode() == KeyboardEvent::BACK) e.preventDefault();
  }));
  // The return value tells whether the default action may go on: false for the key whose listener
  // prevented it, true for the other.
  EXPECT_FALSE(stage->keyDown(KeyboardEvent::BACK));
  EXPECT_TRUE(stage->keyDown(KeyboardEvent::MENU));
}

TEST_F(StageTest, TreeOperations) {
  auto a = box("a", 0, 50, 1, 1), b = box("b", 0, 10, 1, 1), c = box("c", 0, 30, 1, 1);
  auto holder = std::make_shared<Sprite>();
  holder->addChild(a);
  holder->addChild(b);
  holder->addChildAt(c, 0);
  EXPECT_EQ(holder->getChildAt(0), c);
  // The order was c, a, b; sorted by y (30, 50, 10 before) it becomes b, c, a.
  holder->sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.y() < r.y(); });
  EXPECT_EQ(holder->getChildAt(0), b);
  EXPECT_EQ(holder->getChildAt(2), a);
  // Swaps the two ends, giving a, c, b; bringing a to the top then gives c, b, a.
  holder->swapChildren(*a, *b);
  EXPECT_EQ(holder->getChildAt(0), a);
  holder->bringToTop(*a);
  EXPECT_EQ(holder->getChildAt(2), a);
  // An object cannot be its own child, nor the child of one of its own children: either would
  // close the tree into a ring.
  EXPECT_THROW(holder->addChild(holder), Error);
  EXPECT_THROW(a->addChild(holder), Error);
  EXPECT_THROW(holder->removeChild(*panel), Error);
  // Three children have the indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_THROW(holder->getChildAt(3), Error);
  holder->removeChildren();
  EXPECT_EQ(holder->numChildren(), 0u);
  EXPECT_EQ(stage->findChild("root.panel.button.label"), label);
  EXPECT_EQ(stage->findChild("root.panel.nothing"), nullptr);
  try {
    // The finding call above gives null for a missing path; this one throws and names the whole
    // path.
    stage->child("root.panel.nothing");
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.message(), ::testing::HasSubstr("root.panel.nothing"));
  }
}

TEST_F(StageTest, AddChildAtOutOfRangeLeavesTheChildWhereItWas) {
  // One child moving in from another parent, one already in the holder.
  auto holder = std::make_shared<Sprite>();
  auto mine = box("mine", 0, 0, 1, 1);
  holder->addChild(mine);
  int removedEvents = 0;
  auto removedListener = button->addEventListener(Event::REMOVED, [&](Event&) { ++removedEvents; });
  const size_t buttonIndex = panel->getChildIndex(*button);
  // The holder has one child, so 2 is past the end for the button coming in. For the child already
  // there 1 is too far, because moving it first takes it out and leaves the holder empty.
  const struct {
    std::shared_ptr<DisplayObject> child;
    size_t index;
  } cases[] = {{button, 2}, {button, 99}, {mine, 1}, {mine, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.child->name() + " at " + std::to_string(c.index));
    EXPECT_THROW(holder->addChildAt(c.child, c.index), Error);
  }
  EXPECT_EQ(button->parent(), panel.get());
  EXPECT_EQ(panel->getChildIndex(*button), buttonIndex);
  // No removal was announced, so the index is refused before the child is taken from its old
  // parent.
  EXPECT_EQ(removedEvents, 0);
  EXPECT_TRUE(button->stage());
  ASSERT_EQ(holder->numChildren(), 1u);
  EXPECT_EQ(holder->getChildAt(0), mine);
}

TEST_F(StageTest, SizesAndTweenProperties) {
  EXPECT_DOUBLE_EQ(button->width(), 100);
  // A size is set through the scale: 50 of the drawn 100 makes 0.5. Below, a height of 80 over the
  // drawn 40 makes 2.
  button->setWidth(50);
  EXPECT_DOUBLE_EQ(button->scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(button->width(), 50);
  button->tweenSet("height", 80);
  EXPECT_DOUBLE_EQ(button->scaleY(), 2);
  button->tweenSet("greenMultiplier", 0.5);
  EXPECT_DOUBLE_EQ(button->colorTransform().greenMultiplier, 0.5);
  button->tweenSet("blurX", 300);
  EXPECT_DOUBLE_EQ(button->tweenGet("blurX"), 300);
  // A name that is neither built in nor set yet reads as NaN. Once the property has been set,
  // tweens can read and write it under that name.
  EXPECT_TRUE(std::isnan(button->tweenGet("ratio")));
  button->setProp("ratio", 0.0);
  button->tweenSet("ratio", 0.25);
  EXPECT_EQ(button->prop("ratio"), Value(0.25));
  // Measured in the stage's coordinates: the label sits at the button's origin, so its left edge
  // is at 100 + 50 = 150.
  Rect b = label->getBounds(stage.get());
  EXPECT_DOUBLE_EQ(b.x, 150);
  EXPECT_DOUBLE_EQ(b.width, 10);  // the button's scale 0.5
}

TEST_F(StageTest, PerspectiveOfOneDegreeHasTheFocalLengthOfTheStageWidth) {
  root->setPerspectiveProjection(ViewProjection{1, {0, 0}});
  ASSERT_TRUE(root->perspectiveProjection());
  // Half the width over the tangent of half the angle: 320 / tan(0.5 degrees) is about 36668.
  EXPECT_NEAR(root->perspectiveProjection()->focalLength(), 320 / std::tan(0.5 * M_PI / 180), 1e-6);
  panel->setZ(-500);
  panel->setRotationY(1440);
  EXPECT_DOUBLE_EQ(panel->tweenGet("rotationY"), 1440);  // stored as given, no 2D effect
  // Depth and the turn about the y axis leave the hit area of the panel and its children as it
  // was.
  EXPECT_EQ(stage->hitTarget(160, 160), button.get());
}

TEST_F(StageTest, DragStaysInsideItsBounds) {
  stage->pointerDown(160, 160);
  // The rectangle limits the panel's position: x to -1200..0 and y to -840..0. The pointer went
  // down at 160 with the panel at 100, so the panel is dragged 60 behind the pointer.
  panel->startDrag(false, Rect{-1200, -840, 1200, 840});
  stage->pointerMove(100, 100);
  EXPECT_DOUBLE_EQ(panel->x(), 0);  // 100 - 60 = 40 > 0: held at the right edge
  // Far past the other side, so both coordinates are held at the left and top limits.
  stage->pointerMove(-5000, -5000);
  EXPECT_DOUBLE_EQ(panel->x(), -1200);
  EXPECT_DOUBLE_EQ(panel->y(), -840);
  panel->stopDrag();
  // With the drag ended, moves no longer change the panel's position.
  stage->pointerMove(0, 0);
  EXPECT_DOUBLE_EQ(panel->x(), -1200);
}

}  // namespace
