/*
 * Checks when a watcher reports that a movie clip has reached its last frame, and that event type
 * texts shared between classes reach one another's listeners. The fixture's clips and listeners
 * append to one text log, so a case can compare the order of frame scripts and completions or just
 * count the completions. Time moves only through stage ticks: a case places a clip, arms the
 * watcher with it, ticks, then reads the log or a counter.
 */
#include "cevent/endMcEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cevent/IMGEvent.h"
#include "cevent/SEvent.h"
#include "cevent/SlideEvent.h"
#include "cevent/XMLEvent.h"
#include "support/StageFixture.h"

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Four frames leave room to tell playing from arriving; with a single frame, the first is already
// the last.
constexpr const char* kManifest = R"({
  "symbols": {
    "Four": {"kind": "movieclip", "frames": 4},
    "One": {"kind": "movieclip", "frames": 1}
  }
})";

class EndMcEventTest : public testsupport::StageFixture {
 protected:
  void SetUp() override { library.loadText("endmc_test.json", kManifest); }

  // A clip on the stage whose frame scripts note "script N".
  std::shared_ptr<MovieClip> clip(const char* symbol = "Four") {
    auto mc = library.createAs<MovieClip>(symbol);
    // Frames count from 1. Each script captures its own copy of f, since it runs long after the
    // loop variable is gone.
    for (int f = 1; f <= mc->totalFrames(); ++f)
      keep.push_back(mc->attachFrameScript(f, [this, f] { log.push_back("script " + std::to_string(f)); }));
    stage->addChild(mc);
    return mc;
  }
  // Notes every completion with the frame the clip stood on.
  Subscription listen(qwd::endMcEvent& w) {
    return w.addEventListener(w.ANIMATION_COMPLETE, [this](Event& e) {
      auto& a = e.as<qwd::AnimationEvent>();
      EXPECT_FALSE(a.bubbles());
      EXPECT_FALSE(a.cancelable());
      log.push_back("complete " + a.mc->name() + "@" + std::to_string(a.mc->currentFrame()));
    });
  }
  int completions() const {
    int n = 0;
    // Counts entries that start with the word: "complete movie@4" counts, "script 4" does not.
    for (const auto& s : log) n += s.rfind("complete", 0) == 0;
    return n;
  }

  std::vector<std::string> log;
  std::vector<Subscription> keep;
};

TEST_F(EndMcEventTest, FiresOnceOnTheLastFrameAfterThePlayheadAndBeforeTheScript) {
  auto mc = clip();
  mc->setName("movie");
  mc->stop();
  qwd::endMcEvent w;
  auto sub = listen(w);
  mc->gotoAndPlay(1);  // the host plays it within the same turn as setMc
  w.setMc(mc);
  // Ticks 1 to 3 bring the clip to frame 4, tick 4 wraps it to frame 1, and tick 7 brings it to
  // frame 4 again, this time with no completion.
  for (int i = 0; i < 7; ++i) stage->tick();
  // Frame 1's scripts ran at the jump; the clip loops and completes only once.
  EXPECT_THAT(log, ElementsAre("script 1", "script 2", "script 3", "complete movie@4", "script 4", "script 1",
                               "script 2", "script 3", "script 4"));
  EXPECT_FALSE(w.watching());
}

TEST_F(EndMcEventTest, CompletesOnTheNextTickWhereverTheClipAlreadyStands) {
  struct Case {
    const char* symbol;
    int jumpTo;  // 0: leave it where it is
  };
  for (Case c : {Case{"One", 0}, Case{"Four", 4}}) {
    SCOPED_TRACE(c.symbol);
    // The count runs over the whole log, so the previous case's completion must go first.
    log.clear();
    auto mc = clip(c.symbol);
    mc->stop();
    if (c.jumpTo) mc->gotoAndStop(c.jumpTo);
    qwd::endMcEvent w;
    auto sub = listen(w);
    w.setMc(mc);
    EXPECT_EQ(completions(), 0) << "nothing is dispatched before a frame tick";
    stage->tick();
    // The second tick shows that a clip resting on its last frame is not reported again.
    stage->tick();
    EXPECT_EQ(completions(), 1);
    stage->removeChild(*mc);
  }
}

TEST_F(EndMcEventTest, ASecondClipReplacesTheFirstAndTheSameClipReArms) {
  auto first = clip();
  first->setName("first");
  auto second = clip();
  second->setName("second");
  second->stop();
  qwd::endMcEvent w;
  auto sub = listen(w);
  w.setMc(first);
  w.setMc(second);
  // Six ticks are enough to take the four-frame first clip past its end, while the stopped second
  // clip stays short of its own.
  for (int i = 0; i < 6; ++i) stage->tick();
  EXPECT_EQ(completions(), 0) << "the first clip is no longer watched";

  second->gotoAndStop(4);
  stage->tick();
  w.setMc(second);  // re-armed after completion, still on its last frame
  stage->tick();
  // One completion from the jump to frame 4, one from the re-arming.
  EXPECT_EQ(completions(), 2);
}

TEST_F(EndMcEventTest, AListenerMayDropOrReArmTheWatcherInsideTheDispatch) {
  auto mc = clip();
  mc->stop();
  mc->gotoAndStop(4);
  auto w = std::make_unique<qwd::endMcEvent>();
  Subscription sub;
  sub = w->addEventListener(qwd::AnimationEvent::ANIMATION_COMPLETE, [&](Event&) {
    // The subscription is released while the dispatcher it came from still exists.
    sub.reset();
    w.reset();  // the host drops the watcher on completion
  });
  w->setMc(mc);
  stage->tick();
  EXPECT_EQ(w, nullptr);

  qwd::endMcEvent again;
  int fired = 0;
  auto sub2 = again.addEventListener(again.ANIMATION_COMPLETE, [&](Event& e) {
    ++fired;
    // The clip still stands on frame 4, so this watch is due at once; firing it within the same
    // tick would make the count 2 too early.
    again.setMc(e.as<qwd::AnimationEvent>().mc);
  });
  again.setMc(mc);
  stage->tick();
  EXPECT_EQ(fired, 1) << "a watch armed inside the dispatch waits for the next tick";
  stage->tick();
  EXPECT_EQ(fired, 2);
}

TEST_F(EndMcEventTest, NothingIsDispatchedForAClipRemovedEarlyOrAfterClear) {
  auto removed = clip();
  auto cleared = clip();
  qwd::endMcEvent w1, w2;
  auto s1 = listen(w1);
  auto s2 = listen(w2);
  w1.setMc(removed);
  w2.setMc(cleared);
  // One tick with both watches armed, so that they end midway and not before they began.
  stage->tick();
  stage->removeChild(*removed);
  w2.clear();
  // Eight ticks are two full loops of four frames, so the cleared clip, still on the stage, passes
  // its last frame.
  for (int i = 0; i < 8; ++i) stage->tick();
  EXPECT_EQ(completions(), 0);
}

TEST(CustomEventTypes, TypeTextsAreSharedAcrossClasses) {
  // Compares the characters, not the pointers, as the constants belong to different classes.
  EXPECT_STREQ(qwd::IMGEvent::LOAD_COMPLETE, qwd::XMLEvent::LOAD_COMPLETE);
  EXPECT_STREQ(qwd::IMGEvent::OFF_LINE, "offline");
  EXPECT_STREQ(qwd::XMLEvent::OFFLINE, "offline");
  EXPECT_STREQ(qwd::SlideEvent::SLIDE_MOVE, "slide_move");
  EXPECT_STREQ(qwd::SEvent::EVENT_COMPLETE, "event_complete");

  // Listeners subscribe by text: an IMGEvent reaches a listener that took
  // the XMLEvent constant, and carries its data record.
  EventDispatcher d;
  Value got;
  auto sub = d.addEventListener(qwd::XMLEvent::LOAD_COMPLETE,
                                [&](Event& e) { got = e.as<qwd::CustomEvent>().data; });
  Value data;
  data.set("num", 3);
  qwd::IMGEvent e(qwd::IMGEvent::LOAD_COMPLETE, false, false, data);
  d.dispatchEvent(e);
  EXPECT_EQ(got["num"].asNumber(), 3);
}

}  // namespace
