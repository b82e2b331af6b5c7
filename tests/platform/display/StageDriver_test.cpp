/*
 * Works a dialog and some plain sprites through the stage driver: taps by path, reads of text,
 * frame and label, a long press, a traced move and plain passing of time. The dialog comes from
 * the library in the assets directory, so its texts, labels and child names are set there. The
 * last test lets time run on after the owners of callbacks have gone.
 */
#include "platform/display/StageDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/FrameRate.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "support/StageFixture.h"

using namespace platform;
using ::testing::ElementsAre;

namespace {

class StageDriverTest : public testsupport::StageFixture {
 protected:
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::shared_ptr<MovieClip> dialog;

  void SetUp() override {
    library.loadDirectory(assetsDir() + "/library");
    // Driver paths such as root.dialog.title are made of object names, so the objects have to be
    // named before a path can find them.
    root->setName("root");
    stage->addChild(root);
    dialog = library.createAs<MovieClip>("ExampleDialog");
    dialog->setName("dialog");
    dialog->setPosition(40, 200);
    root->addChild(dialog);
  }
};

TEST_F(StageDriverTest, TapsChildrenByPathAndReadsTextsFramesAndLabels) {
  std::vector<platform::Subscription> keep;
  EXPECT_EQ(driver.text("root.dialog.title"), "お知らせ");
  EXPECT_EQ(driver.label("root.dialog"), "open");
  EXPECT_THROW(driver.tap("root.dialog.yes"), Error);  // not built before frame 6

  driver.stepFrames(6);  // frame 1 shown, then five frames on
  EXPECT_EQ(driver.frame("root.dialog"), 6);
  EXPECT_EQ(driver.label("root.dialog"), "idle");

  std::vector<std::string> taps;
  for (const char* b : {"yes", "no"}) {
    keep.push_back(dialog->childAs<MovieClip>(b)->addEventListener(PointerEvent::CLICK, [&taps, b, this](Event& e) {
      // The current target is the button that holds the listener, so a tap on the caption inside
      // it still reads the button's own number.
      taps.push_back(std::string(b) + " " + e.currentTargetObject()->prop("num").debugString());
      dialog->stop();
    }));
  }
  driver.tap("root.dialog.no");
  driver.tap("root.dialog.yes.caption");
  EXPECT_THAT(taps, ElementsAre("no 2", "yes 1"));
  EXPECT_THROW(driver.find("root.dialog.maybe"), Error);
  // The title can be found, as its text was read above, so this error comes from asking it for a
  // frame.
  EXPECT_THROW(driver.frame("root.dialog.title"), Error);
}

TEST_F(StageDriverTest, ATapOnACoveredObjectIsAnError) {
  auto cover = std::make_shared<Sprite>();
  // A fill with alpha 0 cannot be seen but still takes the pointer. The driver reports the covered
  // object by its path and does not let the tap land on the cover.
  cover->graphics().beginFill(0, 0);
  cover->graphics().drawRect(0, 0, 640, 960);
  root->addChild(cover);
  try {
    driver.tap("root.dialog.title");
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.message(), ::testing::HasSubstr("root.dialog.title"));
  }
}

TEST_F(StageDriverTest, HoldAndTrace) {
  std::vector<platform::Subscription> keep;
  auto area = std::make_shared<Sprite>();
  area->setName("tap");
  area->setPosition(0, 200);
  area->graphics().beginFill(0xFFFFFF, 0);
  area->graphics().drawRect(0, 0, 610, 500);
  root->addChild(area);
  std::vector<std::string> events;
  int64_t pressedAt = -1;
  keep.push_back(area->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event&) { pressedAt = loop.nowMs(); }));
  keep.push_back(area->addEventListener(PointerEvent::MOUSE_UP, [&](Event&) {
    // Measured on the loop's own clock, so the held time is exact however fast the test runs.
    events.push_back("held " + std::to_string(loop.nowMs() - pressedAt));
  }));
  driver.hold("root.tap", 1000);
  std::vector<Point> seen;
  // Added only after the hold, so its moves are not counted with those of the trace.
  keep.push_back(area->addEventListener(PointerEvent::MOUSE_MOVE, [&](Event& e) {
    auto& p = e.as<PointerEvent>();
    seen.push_back({p.localX(), p.localY()});
  }));
  // The press is made at the first point and two more points follow, so it lasts two frames.
  driver.trace({{55 + 44, 300}, {55 + 88 + 44, 300}, {55 + 176 + 44, 300}});
  EXPECT_THAT(events, ElementsAre("held 1000", "held " + std::to_string(frameDueMs(2))));
  EXPECT_EQ(seen.size(), 3u);  // the move to the first point and the two after it
  // The last point in the area's own coordinates: x is 55 + 176 + 44 = 275, y is 300 less the
  // area's 200.
  EXPECT_EQ(seen.back(), (Point{275, 100}));
}

// A page-like owner: its timer, frame listener and tweens must never call it
// back once it has closed.
class Owner {
 public:
  Owner(DisplayObject& clip, int& calls) : timer_(500, 1), calls_(calls) {
    timer_.onTick([this](int) { ++calls_; });
    timer_.start();
    // The clip outlives the owner, so the listener goes through the guard, which stops calls into
    // this object once its lifetime has ended.
    keep.push_back(clip.addEventListener(Event::ENTER_FRAME, life_.guard([this](Event&) { ++calls_; })));
  }
  void close() { life_.end(); }

 private:
  Timer timer_;
  Lifetime life_;
  int& calls_;
  // Declared last and so destroyed first: the listener's handle ends while the other members still
  // exist.
  std::vector<platform::Subscription> keep;
};

TEST_F(StageDriverTest, CallbacksOfAClosedOwnerNeverRun) {
  int calls = 0;
  auto owner = std::make_unique<Owner>(*dialog, calls);
  owner->close();
  // Closed and destroyed before any time has passed, so a later count could only come from a
  // callback that outlived its owner.
  owner.reset();
  TweenEngine tweens(loop);
  auto moving = std::make_shared<Sprite>();
  addTween(*moving, TweenVars().to("x", 100).time(0.5).onComplete([&] { ++calls; }));
  moving.reset();  // the tween's owner is gone before it ends
  // Well past the half second of the tween, so a completion call that was still alive would have
  // been made by now.
  driver.advance(2000);
  EXPECT_EQ(calls, 0);
}

}  // namespace
