/*
 * Runs timeline clips through the stage's frame loop and checks the frame they land on, whether
 * they still play, and which scripts ran in what order. Scripts and test sprites write short notes
 * through one global pointer, which the fixture aims at its own log while a test runs. The fixture
 * binds two classes to symbol names and loads a small manifest, and the tests build their clips
 * from that library. The playhead moves only on the stage, and the first tick there shows frame 1,
 * so a playing clip stands on frame n after n ticks.
 */
#include "platform/display/MovieClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "support/StageFixture.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A ten-frame timeline with labels, a child on the whole timeline and one
// on frames 3..5, and a clip whose class has a script of its own.
constexpr const char* kManifest = R"({
  "symbols": {
    "Box": {"kind": "sprite", "bounds": [0, 0, 10, 10]},
    "Wide": {"kind": "sprite", "bounds": [0, 0, 300, 10]},
    "Timeline": {
      "kind": "movieclip", "frames": 10, "bounds": [0, 0, 100, 50],
      "labels": {"start": 1, "mid": 5, "end": 10},
      "children": [
        {"name": "always", "symbol": "Box"},
        {"name": "span", "symbol": "Wide", "x": 0, "span": [3, 5], "params": {"comment": "hello", "cardNum": 3}}
      ]
    },
    "OwnScript": {"kind": "movieclip", "frames": 4, "labels": {"two": 2}},
    "Holder": {
      "kind": "movieclip", "frames": 4,
      "children": [{"name": "stopper", "symbol": "Stopper", "span": [2, 3], "params": {"frame": "next"}}]
    },
    "Stopper": {"kind": "sprite", "bounds": [0, 0, 5, 5]}
  }
})";

// The library builds the classes below from a symbol alone, so they cannot be handed the fixture's
// log. This pointer is how their notes get there; while it is null, notes are dropped.
std::vector<std::string>* gLog = nullptr;

void note(const std::string& s) {
  if (gLog) gLog->push_back(s);
}

// The symbol's own script on frame 2 (registered by the timeline class).
class OwnScript : public MovieClip {
 public:
  explicit OwnScript(std::shared_ptr<const Symbol> s) : MovieClip(std::move(s)) {
    // Added while the clip is being built, so it is in place before a test can attach a script to
    // the same frame.
    addFrameScript(2, [] { note("own"); });
  }
};

// Stops its parent when placed, as a talk box does, and records its parameters.
class Stopper : public Sprite {
 public:
  explicit Stopper(std::shared_ptr<const Symbol> s) : Sprite(std::move(s)) {}
  // The parent is already set when this runs, and the stop has to act on the frame that built this
  // child. The cast gives null for a parent that is not a clip, and then only the note is made.
  void placed() override {
    note("placed");
    if (auto* p = dynamic_cast<MovieClip*>(parent())) p->stop();
  }
  void setParameter(const std::string& key, const Value& v) override {
    // Noted first, then handed to the base class, so the parameter still has its usual effect.
    note("param " + key + "=" + v.asText());
    Sprite::setParameter(key, v);
  }
};

class MovieClipTest : public testsupport::StageFixture {
 protected:
  std::vector<std::string> log;

  void SetUp() override {
    gLog = &log;
    // The bound names are symbol keys of the manifest, so a clip or span child made from such a
    // symbol is an object of the bound class.
    library.bind<OwnScript>("OwnScript");
    library.bind<Stopper>("Stopper");
    library.loadText("timeline_test.json", kManifest);
  }
  // Runs before the fixture's members are destroyed, so a note made while clips and handles go
  // away cannot reach a dying log.
  void TearDown() override { gLog = nullptr; }

  // A script or listener stays attached only as long as its handle lives. Handles that must
  // outlast the helper that made them are kept here until the test ends.
  std::vector<platform::Subscription> keep;

  // A clip on the stage whose every frame notes its number when its scripts run.
  std::shared_ptr<MovieClip> recordingClip(const char* symbol = "Timeline") {
    auto mc = library.createAs<MovieClip>(symbol);
    // The number is captured by value, so each script notes its own frame; a reference would be
    // dead once the loop ends. Attaching before the clip joins the stage makes sure frame 1 is
    // covered too.
    for (int f = 1; f <= mc->totalFrames(); ++f) keep.push_back(mc->attachFrameScript(f, [f] { note(std::to_string(f)); }));
    stage->addChild(mc);
    return mc;
  }
};

struct TimelineCase {
  // Also becomes the name of the test, so it has to be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Does the moves under test. The three fields after it describe the clip once this has returned,
  // and the scripts are those that ran during it.
  std::function<void(MovieClip&, EventLoop&)> act;
  int frame;
  bool playing;
  std::vector<std::string> scripts;
};

// Each case starts from a fresh clip whose frame-1 scripts have run (one tick).
class TimelineCases : public MovieClipTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TimelineCases, Table) {
  const TimelineCase& c = GetParam();
  auto mc = recordingClip();
  // Shows frame 1 and runs its script. Without this tick that script would still be waiting and
  // its "1" would mix with the notes of the case.
  stage->tick();
  ASSERT_THAT(log, ElementsAre("1"));
  log.clear();
  c.act(*mc, loop);
  EXPECT_EQ(mc->currentFrame(), c.frame);
  EXPECT_EQ(mc->isPlaying(), c.playing);
  EXPECT_EQ(log, c.scripts);
}


INSTANTIATE_TEST_SUITE_P(
    Goto, TimelineCases,
    ::testing::Values(
        TimelineCase{"gotoAndStopNumberRunsScriptBeforeReturn",
                     [](MovieClip& m, auto&) {
                       // "5" is noted before "returned", so the jump runs the scripts of its
                       // target inside the call and not on a later tick. Frames 2 to 4 are skipped
                       // and run nothing.
                       m.gotoAndStop(5);
                       note("returned");
                     },
                     5, false, {"5", "returned"}},
        TimelineCase{"gotoAndStopLabel", [](MovieClip& m, auto&) { m.gotoAndStop("mid"); }, 5, false, {"5"}},
        TimelineCase{"gotoAndPlayThenTicks",
                     [](MovieClip& m, EventLoop& loop) {
                       // The jump itself notes 3 at once, then the two steps move on to 4 and 5.
                       m.gotoAndPlay(3);
                       loop.stepFrames(2);
                     },
                     5, true, {"3", "4", "5"}},
        TimelineCase{"gotoAndPlayLabel", [](MovieClip& m, auto&) { m.gotoAndPlay("end"); }, 10, true, {"10"}},
        TimelineCase{"jumpToCurrentFrameRerunsNothing",
                     [](MovieClip& m, auto&) {
                       // The clip already stands on 5 for the second and third call, so "5" is
                       // noted once. The last call still sets the clip playing again.
                       m.gotoAndStop(5);
                       m.gotoAndStop(5);
                       m.gotoAndPlay("mid");
                     },
                     5, true, {"5"}},
        TimelineCase{"framePastTheLastClampsToLast", [](MovieClip& m, auto&) { m.gotoAndStop(99); }, 10, false,
                     {"10"}},
        TimelineCase{"frameBelowOneClampsToFirst",
                     [](MovieClip& m, auto&) {
                       // Frame 4 comes first so that the clamped jump is a real move: -3 becomes
                       // 1, the playhead goes from 4 to 1, and the script of frame 1 runs.
                       m.gotoAndStop(4);
                       m.gotoAndStop(-3);
                     },
                     1, false, {"4", "1"}},
        TimelineCase{"playingWrapsToFrameOne",
                     [](MovieClip& m, EventLoop& loop) {
                       // The jump notes 9; the three steps give 10, then 1 after the wrap, then 2.
                       m.gotoAndPlay(9);
                       loop.stepFrames(3);
                     },
                     2, true, {"9", "10", "1", "2"}},
        TimelineCase{"stoppedClipStaysPut",
                     [](MovieClip& m, EventLoop& loop) {
                       m.stop();
                       loop.stepFrames(5);
                     },
                     1, false, {}},
        TimelineCase{"scriptThatStopsItsOwnClip",
                     [](MovieClip& m, EventLoop& loop) {
                       // Attached after the recording script of frame 4, so "4" is noted before
                       // the stop. Three of the eight steps reach frame 4 and the other five
                       // change nothing.
                       auto stop = m.attachFrameScript(4, [&m] { m.stop(); });
                       loop.stepFrames(8);
                     },
                     4, false, {"2", "3", "4"}},
        TimelineCase{"scriptThatJumpsEndsItsFrame",
                     [](MovieClip& m, EventLoop& loop) {
                       // Frame 2 notes "2", then this script jumps and "10" is noted inside the
                       // jump. The clip has now left frame 2, so the script attached next does not
                       // run and "after jump" is missing from the list.
                       auto jump = m.attachFrameScript(2, [&m] { m.gotoAndStop("end"); });
                       auto after = m.attachFrameScript(2, [] { note("after jump"); });
                       loop.stepFrames(1);
                     },
                     10, false, {"2", "10"}},
        TimelineCase{"nextAndPrevFrameStop",
                     [](MovieClip& m, auto&) {
                       // From frame 1 the calls go to 2, 3 and back to 2. Each runs the scripts of
                       // the frame it lands on and leaves the clip stopped.
                       m.nextFrame();
                       m.nextFrame();
                       m.prevFrame();
                     },
                     2, false, {"2", "3", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovieClipTest, UnknownLabelThrowsAReportedError) {
  auto mc = recordingClip();
  // Has to exist before the failing call, since the test checks that the error is logged as well
  // as thrown.
  LogCapture capture;
  try {
    mc->gotoAndStop("nowhere");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.message(), HasSubstr("Timeline"));
    EXPECT_THAT(e.message(), HasSubstr("nowhere"));
  }
  EXPECT_TRUE(capture.contains("nowhere"));
  EXPECT_THROW((void)mc->attachFrameScript("nowhere", [] {}), Error);
  // The failed jump has not moved the playhead.
  EXPECT_EQ(mc->currentFrame(), 1);
}

TEST_F(MovieClipTest, SeveralScriptsOnOneFrameRunOwnFirstThenAttachedInOrder) {
  std::vector<platform::Subscription> keep;
  auto mc = library.createAs<MovieClip>("OwnScript");
  // The label "two" stands for frame 2 in the manifest, so this script and the ones attached by
  // number share a frame.
  keep.push_back(mc->attachFrameScript("two", [] { note("first attached"); }));
  keep.push_back(mc->attachFrameScript(2, [] { note("second attached"); }));
  auto removed = mc->attachFrameScript(2, [] { note("detached"); });
  removed.reset();
  stage->addChild(mc);
  // The first step shows frame 1, the second reaches frame 2 and its scripts.
  loop.stepFrames(2);
  EXPECT_THAT(log, ElementsAre("own", "first attached", "second attached"));
}

TEST_F(MovieClipTest, AScriptDetachedByAnEarlierOneOfItsFrameDoesNotRun) {
  std::vector<platform::Subscription> keep;
  auto mc = library.createAs<MovieClip>("Timeline");
  // Declared ahead of the first script, which captures it by reference but uses it only when frame
  // 2 runs, after it has been assigned.
  platform::Subscription later;
  keep.push_back(mc->attachFrameScript(2, [&] {
    note("first");
    // Ends a script of the very frame that is running. A list of scripts fixed at the start of the
    // frame would still call it.
    later.reset();
  }));
  later = mc->attachFrameScript(2, [] { note("later"); });
  stage->addChild(mc);
  loop.stepFrames(2);
  EXPECT_THAT(log, ElementsAre("first"));
  keep.clear();
  // The detour over frame 1 is needed because a jump to the frame the clip already shows runs no
  // scripts.
  mc->gotoAndStop(1);
  mc->gotoAndStop(2);
  EXPECT_THAT(log, ElementsAre("first")) << "ending the handle detached the script";
}

TEST_F(MovieClipTest, AFrameScriptCallsOnlyTheFunctionsHandedToTheClip) {
  auto mc = library.createAs<MovieClip>("Timeline");
  // The script below takes this weak pointer. A strong one would keep the clip alive from inside
  // its own script, and the expiry check would fail.
  std::weak_ptr<MovieClip> weak = mc;
  stage->addChild(mc);
  keep.push_back(mc->attachFrameScript(3, [weak] {
    // Holds the clip for the length of the script, so the second note can still be made after
    // outFunc has dropped the other references.
    auto clip = weak.lock();
    // A name with no function gives false and is not an error.
    note(clip->callFunction("unknown") ? "called unknown" : "no unknown");
    note(clip->callFunction("outFunc") ? "called outFunc" : "no outFunc");
  }));
  mc->setFunction("outFunc", [&] {
    note("out");
    mc->removeFromParent();
    mc.reset();  // the clip lives on until the call returns
  });
  loop.stepFrames(3);
  EXPECT_THAT(log, ElementsAre("no unknown", "out", "called outFunc"));
  EXPECT_TRUE(weak.expired());

  auto other = library.createAs<MovieClip>("Timeline");
  other->setFunction("outFunc", [] { note("never"); });
  other->setFunction("outFunc", nullptr);
  EXPECT_FALSE(other->callFunction("outFunc")) << "an empty function takes the name away";
}

TEST_F(MovieClipTest, LabelsCurrentLabelAndFrameLabel) {
  auto mc = recordingClip();
  EXPECT_EQ(mc->currentLabel(), "start");
  // Frame 7 has no label of its own. The current label is the last one passed, "mid" of frame 5,
  // while the frame label is empty.
  mc->gotoAndStop(7);
  EXPECT_EQ(mc->currentLabel(), "mid");
  EXPECT_EQ(mc->currentFrameLabel(), "");
  mc->gotoAndStop("end");
  EXPECT_EQ(mc->currentFrameLabel(), "end");
  ASSERT_EQ(mc->currentLabels().size(), 3u);
  EXPECT_EQ(mc->currentLabels()[0].name, "start");
  EXPECT_EQ(mc->frameOf("mid"), 5);
}

TEST_F(MovieClipTest, SpanChildBuiltOnEnteringAndRemovedOnLeaving) {
  auto mc = recordingClip();
  stage->tick();  // frame 1 shown
  EXPECT_EQ(mc->getChildByName("span"), nullptr);
  // The only child here is 10 wide, so the 100 comes from the bounds the manifest gives the
  // timeline itself.
  EXPECT_DOUBLE_EQ(mc->width(), 100);

  loop.stepFrames(2);  // frame 3
  ASSERT_EQ(mc->currentFrame(), 3);
  // Held until the test ends, so the first instance is still alive when the next one is built. The
  // two can then not share an address, and comparing the pointers really tells them apart.
  auto span = mc->getChildByName("span");
  ASSERT_NE(span, nullptr);
  EXPECT_EQ(span->prop("comment"), Value("hello"));
  EXPECT_EQ(span->prop("cardNum"), Value(3));
  EXPECT_EQ(mc->getChildIndex(*span), 1u);  // above "always", as in the manifest

  loop.stepFrames(2);  // frame 5: still there, the same instance
  EXPECT_EQ(mc->getChildByName("span"), span);
  loop.stepFrames(1);  // frame 6: gone
  EXPECT_EQ(mc->getChildByName("span"), nullptr);
  EXPECT_EQ(span->parent(), nullptr);

  // A jump builds a fresh instance at once: the size is right before the call returns.
  mc->gotoAndStop(4);
  auto again = mc->getChildByName("span");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, span);
  // The child spans 0..300 and the timeline's own bounds 0..100, so together they are 300 wide.
  EXPECT_DOUBLE_EQ(mc->width(), 300);
  mc->gotoAndStop(8);
  EXPECT_EQ(mc->getChildByName("span"), nullptr);
  EXPECT_DOUBLE_EQ(mc->width(), 100);
  EXPECT_NE(mc->getChildByName("always"), nullptr);
}

TEST_F(MovieClipTest, SpanChildIsPlacedThenGetsParametersAndMayStopItsParent) {
  auto holder = library.createAs<MovieClip>("Holder");
  stage->addChild(holder);
  loop.stepFrames(1);  // frame 1 shown
  // The stopper's span starts at frame 2, so nothing has been placed yet.
  EXPECT_TRUE(log.empty());
  loop.stepFrames(1);  // frame 2: the stopper is built and stops the holder there
  // A child hears of its placing before it gets its parameters, so a placed() override cannot
  // count on them.
  EXPECT_THAT(log, ElementsAre("placed", "param frame=next"));
  loop.stepFrames(5);
  EXPECT_EQ(holder->currentFrame(), 2);
  EXPECT_FALSE(holder->isPlaying());
}

TEST_F(MovieClipTest, TickOrderPlayheadsThenFrameListenersThenScripts) {
  std::vector<platform::Subscription> keep;
  auto mc = recordingClip();
  stage->tick();
  log.clear();
  // Reading the frame inside the listener shows that the playhead has already moved to 2 when the
  // event fires, while the script of frame 2 has yet to run.
  keep.push_back(mc->addEventListener(Event::ENTER_FRAME, [&](Event&) { note("enterFrame at " + std::to_string(mc->currentFrame())); }));
  keep.push_back(mc->addEventListener(Event::EXIT_FRAME, [&](Event&) { note("exitFrame"); }));
  loop.stepFrames(1);
  EXPECT_THAT(log, ElementsAre("enterFrame at 2", "2", "exitFrame"));
}

TEST_F(MovieClipTest, ANewClipShowsItsFirstFrameForOneTick) {
  auto mc = recordingClip();
  EXPECT_TRUE(log.empty());  // scripts wait for the frame tick
  loop.stepFrames(1);
  EXPECT_EQ(mc->currentFrame(), 1);
  EXPECT_THAT(log, ElementsAre("1"));
  loop.stepFrames(1);
  EXPECT_EQ(mc->currentFrame(), 2);
}

TEST_F(MovieClipTest, OffStageClipsHoldTheirPlayheadButFrameListenersFire) {
  std::vector<platform::Subscription> keep;
  auto mc = library.createAs<MovieClip>("Timeline");
  int frames = 0;
  keep.push_back(mc->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; }));
  loop.stepFrames(3);
  EXPECT_EQ(mc->currentFrame(), 1);
  EXPECT_EQ(frames, 3);
  // Nested clips play on their own playhead while the parent is stopped.
  auto parent = library.createAs<MovieClip>("Timeline");
  // Stops this playhead only; the nested clip goes on by itself.
  parent->stop();
  parent->addChild(mc);
  stage->addChild(parent);
  loop.stepFrames(3);
  EXPECT_EQ(parent->currentFrame(), 1);
  // The three ticks off the stage did not use up the clip's first showing: the three on the stage
  // give frames 1, 2 and 3.
  EXPECT_EQ(mc->currentFrame(), 3);
}

TEST_F(MovieClipTest, AFrameListenerAddedDuringDispatchStartsNextFrame) {
  std::vector<platform::Subscription> keep;
  // Neither sprite is ever put on the stage, which is enough here because frame events reach
  // listeners off the stage too.
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  int bCalls = 0;
  keep.push_back(a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    // The check keeps the second step from adding another listener to b, so its count stays at one
    // call per frame.
    if (!b->hasEventListener(Event::ENTER_FRAME)) keep.push_back(b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bCalls; }));
  }));
  loop.stepFrames(1);
  EXPECT_EQ(bCalls, 0);
  loop.stepFrames(1);
  EXPECT_EQ(bCalls, 1);
}

TEST_F(MovieClipTest, ScriptsOfADestroyedClipNeverRun) {
  auto mc = recordingClip();
  stage->tick();
  log.clear();
  // The script handles stay in the fixture's list, so it is not an ended handle that keeps the
  // scripts quiet.
  mc->removeFromParent();
  mc.reset();
  loop.stepFrames(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
