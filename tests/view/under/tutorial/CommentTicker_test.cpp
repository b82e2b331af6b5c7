// The shared typewriter and the boxes and buttons that hold a scene, on the
// manual clock with a small scene drawn for the test.
#include "view/under/tutorial/util/CommentTicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "support/StageFixture.h"
#include "view/under/tutorial/display/GotoButton.h"
#include "view/under/tutorial/display/TextBoxBase.h"

namespace {

using qwd::CommentTicker;

class CommentTickerTest : public testsupport::StageFixture {
 protected:
  // The ticker keeps its state in the class, not in an object, so a text still being typed would
  // run on into the next test.
  void TearDown() override { CommentTicker::resetClassState(); }
  // The callback holds a reference to the vector, which therefore has to outlive the typing.
  CommentTicker::Progress recorder(std::vector<std::string>& into) {
    return [&into](const std::string& shown) { into.push_back(shown); };
  }
};

TEST_F(CommentTickerTest, FortyCharactersAreCompleteAfter1170Ms) {
  std::vector<std::string> shown;
  const std::string text(40, 'a');
  CommentTicker::start(text, recorder(shown));
  ASSERT_EQ(shown, std::vector<std::string>{"a"}) << "the first character at once";
  // One character is added every 30 ms after the first. At 1169 ms 38 steps have run, which makes
  // 39 characters; the 39th step, at 39 * 30 = 1170 ms, completes the 40.
  driver.advance(1169);
  EXPECT_EQ(shown.back().size(), 39u);
  driver.advance(1);
  EXPECT_EQ(shown.back(), text);
  EXPECT_FALSE(CommentTicker::running());
  driver.advance(300);
  // One call for each character, and none after the text is complete.
  EXPECT_EQ(shown.size(), 40u);
}

TEST_F(CommentTickerTest, ShortTextsStopAtTheFirstStep) {
  // The empty text is still reported once, so a field showing an older text would be cleared.
  for (const std::string text : {"あ", ""}) {
    std::vector<std::string> shown;
    CommentTicker::start(text, recorder(shown));
    driver.advance(200);
    EXPECT_EQ(shown, std::vector<std::string>{text});
    EXPECT_FALSE(CommentTicker::running());
  }
}

TEST_F(CommentTickerTest, CountsSixteenBitUnits) {
  std::vector<std::string> shown;
  // The units are 1 + 2 + 1 = 4, so there are four steps. The second step ends between the two
  // halves of the emoji and repeats the text before it.
  CommentTicker::start("あ😀い", recorder(shown));
  driver.advance(300);
  EXPECT_EQ(shown, (std::vector<std::string>{"あ", "あ", "あ😀", "あ😀い"})) << "half a pair is not shown";
}

TEST_F(CommentTickerTest, ASecondTextFreezesTheFirst) {
  std::vector<std::string> first, second;
  CommentTicker::start("abcdef", recorder(first));
  // Two steps of 30 ms have added b and c. The second start takes over the one shared ticker, so
  // the first text stays at "abc" and its callback is not called again.
  driver.advance(60);
  CommentTicker::start("xyz", recorder(second));
  driver.advance(300);
  EXPECT_EQ(first.back(), "abc");
  EXPECT_EQ(second, (std::vector<std::string>{"x", "xy", "xyz"}));
}

// A scene of five frames: a talk box on frame 2, a goto button on frame 3,
// a second goto button with a jump label on frame 4, label "there" on 5.
constexpr const char* kScene = R"({"symbols": {
  "box": {"kind": "movieclip", "bounds": [0, 0, 600, 200], "look": {"color": "#FFFFEE"},
          "children": [{"name": "tbox", "kind": "movieclip", "frames": 2, "labels": {"left": 2},
                        "children": [{"name": "title", "kind": "text", "width": 560, "height": 160}]}]},
  "boxWithMark": {"kind": "movieclip", "bounds": [0, 0, 600, 200], "look": {"color": "#FFFFEE"},
                  "children": [{"name": "tbox", "kind": "movieclip", "frames": 2, "labels": {"left": 2},
                                "children": [{"name": "title", "kind": "text", "width": 560, "height": 160}]},
                               {"name": "btn", "kind": "sprite", "x": 540, "y": 150, "bounds": [0, 0, 40, 40],
                                "look": {"color": "#000000", "caption": "▼"}}]},
  "talks": {"kind": "movieclip", "frames": 4, "bounds": [0, 0, 640, 960],
            "children": [{"name": "first", "symbol": "boxWithMark", "y": 600, "span": [2, 2]},
                         {"name": "second", "symbol": "boxWithMark", "y": 600, "span": [3, 3]}]},
  "go": {"kind": "sprite", "bounds": [0, 0, 640, 960], "look": {"color": "#FFFFFF"}},
  "scene": {"kind": "movieclip", "frames": 5, "labels": {"there": 5}, "bounds": [0, 0, 640, 960],
            "children": [{"name": "talk", "symbol": "box", "y": 600, "span": [2, 2],
                          "params": {"comment": "一行目\\n二行目\\n三行目"}},
                         {"name": "go", "symbol": "go", "span": [3, 3]},
                         {"name": "jump", "symbol": "go", "span": [4, 4], "params": {"frame": "there"}}]}}})";

// Puts boxes and goto buttons on the frames of a playing scene. Each stops the scene when its
// frame is reached, and a tap on it sends the scene on.
class SceneHoldersTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    library.loadText("scene.json", kScene);
    // The classes are bound before the scene is created, so that the children it builds are
    // TextBoxBase and GotoButton objects.
    library.bind<qwd::TextBoxBase>("box");
    library.bind<qwd::TextBoxBase>("boxWithMark");
    library.bind<qwd::GotoButton>("go");
    scene = library.createAs<platform::MovieClip>("scene");
    scene->setName("scene");
    stage->addChild(scene);
    scene->play();
  }
  void TearDown() override { CommentTicker::resetClassState(); }
  // Usable only while the box is in the scene, on frame 2; afterwards the lookup finds nothing to
  // read from.
  std::string title() const { return scene->childAs<platform::TextField>("talk.tbox.title")->text(); }

  std::shared_ptr<platform::MovieClip> scene;
};

TEST_F(SceneHoldersTest, TheBoxHoldsTheSceneTypesItsTextAndATapPlaysOn) {
  // Three steps are more than it takes to reach frame 2, so a scene that was not held would be
  // further on.
  driver.stepFrames(3);
  EXPECT_EQ(scene->currentFrame(), 2) << "the box stopped its scene";
  EXPECT_EQ(scene->childAs<platform::MovieClip>("talk.tbox")->currentLabel(), "left");
  // The raw string and the JSON together leave a backslash and an n at both breaks. With the first
  // turned into a line break the text has 12 units, typed in 11 steps or 330 ms, well within this
  // second.
  driver.advance(1000);
  EXPECT_EQ(title(), "一行目\n二行目\\n三行目") << "only the first backslash-n breaks the line";
  driver.tap("scene.talk");
  driver.stepFrames(1);
  EXPECT_EQ(scene->currentFrame(), 3);
  EXPECT_FALSE(scene->findChild("talk"));
}

// A box with a ▼ mark moves on by a tap on its text as by one on the mark.
TEST_F(SceneHoldersTest, ABoxWithAMarkMovesOnByATapAnywhereOnIt) {
  auto talks = library.createAs<platform::MovieClip>("talks");
  stage->addChild(talks);
  talks->play();
  driver.stepFrames(3);
  ASSERT_EQ(talks->currentFrame(), 2);
  // The box stands at y 600, so this point is (100, 50) inside it. The mark covers x 540 to 580
  // and y 750 to 790, and the second tap lands in its middle.
  driver.tapAt(100, 650);  // the text
  driver.stepFrames(2);
  ASSERT_EQ(talks->currentFrame(), 3);
  driver.tapAt(560, 770);  // the mark
  driver.stepFrames(1);
  EXPECT_EQ(talks->currentFrame(), 4);
}

TEST_F(SceneHoldersTest, ACallbackTakesThePlaceOfTheBoxsMove) {
  driver.stepFrames(3);
  int taps = 0;
  // With a callback set, the box no longer plays the scene on by itself; whoever sets one has to
  // move the scene.
  scene->childAs<qwd::TextBoxBase>("talk")->onBtnTouchTap = [&] { ++taps; };
  driver.tap("scene.talk");
  driver.stepFrames(3);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(scene->currentFrame(), 2);
}

TEST_F(SceneHoldersTest, TheTickerLeavesABoxThatHasLeftTheStage) {
  driver.stepFrames(3);
  // The shared pointer keeps the box alive after the scene has dropped it, so its text can still
  // be read.
  auto box = scene->childAs<qwd::TextBoxBase>("talk");
  driver.tap("scene.talk");
  driver.stepFrames(2);
  ASSERT_FALSE(box->stage());
  // Read after the box has left the stage. Any later change could come only from a ticker still
  // writing to it.
  const std::string shown = box->childAs<platform::TextField>("tbox.title")->text();
  driver.advance(1000);
  EXPECT_EQ(box->childAs<platform::TextField>("tbox.title")->text(), shown);
}

TEST_F(SceneHoldersTest, GotoButtonsAnswerOneTapAndFollowTheirJumpLabel) {
  driver.stepFrames(3);
  driver.tap("scene.talk");
  driver.stepFrames(2);
  ASSERT_EQ(scene->currentFrame(), 3) << "the goto button holds the scene";
  auto go = scene->childAs<qwd::GotoButton>("go");
  // The button is fully transparent and still takes taps.
  EXPECT_DOUBLE_EQ(go->alpha(), 0);
  int calls = 0;
  // Unlike the box, the button calls back and moves the scene as well: the count becomes 1 and
  // frame 4 is still reached.
  go->onBtnTouchTap = [&] { ++calls; };
  driver.tap("scene.go");
  EXPECT_EQ(calls, 1);
  driver.stepFrames(2);
  EXPECT_EQ(scene->currentFrame(), 4) << "with label \"0\" the scene plays on";
  driver.tap("scene.jump");
  // No frame is stepped after the tap, so the jump to the label happens within the tap itself.
  EXPECT_EQ(scene->currentFrame(), 5) << "the jump label";
  EXPECT_EQ(scene->currentLabel(), "there");
}

TEST_F(SceneHoldersTest, ATappedGotoButtonStaysInert) {
  driver.stepFrames(3);
  driver.tap("scene.talk");
  driver.stepFrames(2);
  auto go = scene->childAs<qwd::GotoButton>("go");
  int calls = 0;
  go->onBtnTouchTap = [&] { ++calls; };
  driver.tap("scene.go");
  // Returns to the button's frame after it has been used. A second answer would raise the count to
  // 2 and set the scene playing again.
  scene->gotoAndStop(3);
  driver.tap("scene.go");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->currentFrame(), 3);
}

}  // namespace
