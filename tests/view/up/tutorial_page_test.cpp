// The tutorial page on a bare stage with a fake shell, stepped on the manual
// clock through synthetic scene timelines (five frames each: "start", a
// talk box on frames 2 to 3, a goto button on frame 4, "end" on frame 5)
// played by the scene base class alone.
#include "view/up/tutorial_page.h"

#include <gtest/gtest.h>

#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "support/FakePageShell.h"
#include "support/StageFixture.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"
#include "view/under/tutorial/util/CommentTicker.h"

namespace {

using qwd::tutorial_page;

// The holder "tutorialMc" has one scene per frame: frame 1 holds s0 (TutorialScene001) and frame 6
// holds s5 (TutorialScene006), so child names run one behind frames and symbols. The headers
// differ on purpose: scenes 3, 4 and 6 have one from frame 1, scene 2 only on frames 3 to 5,
// scenes 1 and 5 none. In this raw string, "\\n" reaches the JSON parser as an escaped backslash,
// so the talk text holds a backslash and an n, not a line break. The tests look up "tutoSkipBtton"
// in exactly this spelling.
constexpr const char* kSyntheticTimelines = R"json({"symbols": {"tutorialPage": {"kind": "movieclip", "bounds": [0, 0, 640, 960], "look": {"color": "#2B3A67", "caption": "チュートリアル"}, "children": []}, "tutorialMc": {"kind": "movieclip", "frames": 6, "bounds": [0, 0, 640, 960], "children": [{"name": "s0", "symbol": "TutorialScene001", "span": [1, 1]}, {"name": "s1", "symbol": "TutorialScene002", "span": [2, 2]}, {"name": "s2", "symbol": "TutorialScene003", "span": [3, 3]}, {"name": "s3", "symbol": "TutorialScene004", "span": [4, 4]}, {"name": "s4", "symbol": "TutorialScene005", "span": [5, 5]}, {"name": "s5", "symbol": "TutorialScene006", "span": [6, 6]}]}, "tutoSkipBtton": {"kind": "movieclip", "bounds": [0, 0, 400, 60], "children": [{"name": "btn0", "kind": "movieclip", "frames": 2, "labels": {"out": 1, "over": 2}, "x": 0, "y": 0, "bounds": [0, 0, 120, 50], "look": {"color": "#AA6622", "border": "#FFFFFF", "caption": "skip"}}, {"name": "btn1", "kind": "movieclip", "frames": 2, "labels": {"out": 1, "over": 2}, "x": 120, "y": 0, "bounds": [0, 0, 60, 50], "look": {"color": "#AA6622", "border": "#FFFFFF", "caption": "s2"}}, {"name": "btn2", "kind": "movieclip", "frames": 2, "labels": {"out": 1, "over": 2}, "x": 190, "y": 0, "bounds": [0, 0, 60, 50], "look": {"color": "#AA6622", "border": "#FFFFFF", "caption": "s3"}}, {"name": "btn3", "kind": "movieclip", "frames": 2, "labels": {"out": 1, "over": 2}, "x": 260, "y": 0, "bounds": [0, 0, 60, 50], "look": {"color": "#AA6622", "border": "#FFFFFF", "caption": "s4"}}, {"name": "btn4", "kind": "movieclip", "frames": 2, "labels": {"out": 1, "over": 2}, "x": 330, "y": 0, "bounds": [0, 0, 60, 50], "look": {"color": "#AA6622", "border": "#FFFFFF", "caption": "s5"}}]}, "TalkBoxM": {"kind": "movieclip", "bounds": [0, 0, 600, 200], "look": {"color": "#FFFFEE", "border": "#000000"}, "children": [{"name": "tbox", "kind": "movieclip", "frames": 2, "labels": {"right": 1, "left": 2}, "x": 10, "y": 10, "bounds": [0, 0, 580, 180], "children": [{"name": "title", "kind": "text", "x": 10, "y": 10, "width": 560, "height": 160, "text": "", "selectable": false, "format": {"size": 24, "color": "#000000", "align": "left"}, "multiline": true, "wordWrap": true}]}]}, "GotoButton": {"kind": "sprite", "bounds": [0, 0, 640, 960], "look": {"color": "#FFFFFF"}}, "TutorialScene001": {"kind": "movieclip", "frames": 5, "labels": {"start": 1, "end": 5}, "bounds": [0, 0, 640, 960], "look": {"color": "#1A2A1A", "caption": "scene 1"}, "children": [{"name": "talk", "symbol": "TalkBoxM", "x": 20, "y": 600, "span": [2, 3], "params": {"comment": "チュートリアル 1 です。\\nタップで進みます。"}}, {"name": "hint", "kind": "text", "x": 20, "y": 450, "width": 600, "height": 40, "text": "画面をタップしてください", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "center"}, "span": [4, 4]}, {"name": "go", "symbol": "GotoButton", "span": [4, 4], "params": {"frame": "0"}}]}, "TutorialScene002": {"kind": "movieclip", "frames": 5, "labels": {"start": 1, "end": 5}, "bounds": [0, 0, 640, 960], "look": {"color": "#1A2A1A", "caption": "scene 2"}, "children": [{"name": "header_mc", "kind": "sprite", "x": 0, "y": 0, "bounds": [0, 0, 640, 80], "look": {"color": "#333333"}, "children": [{"name": "uname", "kind": "text", "x": 20, "y": 20, "width": 400, "height": 40, "text": "", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "left"}}], "span": [3, 5]}, {"name": "talk", "symbol": "TalkBoxM", "x": 20, "y": 600, "span": [2, 3], "params": {"comment": "チュートリアル 2 です。\\nタップで進みます。"}}, {"name": "hint", "kind": "text", "x": 20, "y": 450, "width": 600, "height": 40, "text": "画面をタップしてください", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "center"}, "span": [4, 4]}, {"name": "go", "symbol": "GotoButton", "span": [4, 4], "params": {"frame": "0"}}]}, "TutorialScene003": {"kind": "movieclip", "frames": 5, "labels": {"start": 1, "end": 5}, "bounds": [0, 0, 640, 960], "look": {"color": "#1A2A1A", "caption": "scene 3"}, "children": [{"name": "header_mc", "kind": "sprite", "x": 0, "y": 0, "bounds": [0, 0, 640, 80], "look": {"color": "#333333"}, "children": [{"name": "uname", "kind": "text", "x": 20, "y": 20, "width": 400, "height": 40, "text": "", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "left"}}]}, {"name": "talk", "symbol": "TalkBoxM", "x": 20, "y": 600, "span": [2, 3], "params": {"comment": "チュートリアル 3 です。\\nタップで進みます。"}}, {"name": "hint", "kind": "text", "x": 20, "y": 450, "width": 600, "height": 40, "text": "画面をタップしてください", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "center"}, "span": [4, 4]}, {"name": "go", "symbol": "GotoButton", "span": [4, 4], "params": {"frame": "0"}}]}, "TutorialScene004": {"kind": "movieclip", "frames": 5, "labels": {"start": 1, "end": 5}, "bounds": [0, 0, 640, 960], "look": {"color": "#1A2A1A", "caption": "scene 4"}, "children": [{"name": "header_mc", "kind": "sprite", "x": 0, "y": 0, "bounds": [0, 0, 640, 80], "look": {"color": "#333333"}, "children": [{"name": "uname", "kind": "text", "x": 20, "y": 20, "width": 400, "height": 40, "text": "", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "left"}}]}, {"name": "talk", "symbol": "TalkBoxM", "x": 20, "y": 600, "span": [2, 3], "params": {"comment": "チュートリアル 4 です。\\nタップで進みます。"}}, {"name": "hint", "kind": "text", "x": 20, "y": 450, "width": 600, "height": 40, "text": "画面をタップしてください", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "center"}, "span": [4, 4]}, {"name": "go", "symbol": "GotoButton", "span": [4, 4], "params": {"frame": "0"}}]}, "TutorialScene005": {"kind": "movieclip", "frames": 5, "labels": {"start": 1, "end": 5}, "bounds": [0, 0, 640, 960], "look": {"color": "#1A2A1A", "caption": "scene 5"}, "children": [{"name": "talk", "symbol": "TalkBoxM", "x": 20, "y": 600, "span": [2, 3], "params": {"comment": "チュートリアル 5 です。\\nタップで進みます。"}}, {"name": "hint", "kind": "text", "x": 20, "y": 450, "width": 600, "height": 40, "text": "画面をタップしてください", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "center"}, "span": [4, 4]}, {"name": "go", "symbol": "GotoButton", "span": [4, 4], "params": {"frame": "0"}}]}, "TutorialScene006": {"kind": "movieclip", "frames": 5, "labels": {"start": 1, "end": 5}, "bounds": [0, 0, 640, 960], "look": {"color": "#1A2A1A", "caption": "scene 6"}, "children": [{"name": "header_mc", "kind": "sprite", "x": 0, "y": 0, "bounds": [0, 0, 640, 80], "look": {"color": "#333333"}, "children": [{"name": "uname", "kind": "text", "x": 20, "y": 20, "width": 400, "height": 40, "text": "", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "left"}}]}, {"name": "talk", "symbol": "TalkBoxM", "x": 20, "y": 600, "span": [2, 3], "params": {"comment": "チュートリアル 6 です。\\nタップで進みます。"}}, {"name": "hint", "kind": "text", "x": 20, "y": 450, "width": 600, "height": 40, "text": "画面をタップしてください", "selectable": false, "format": {"size": 26, "color": "#FFFFFF", "align": "center"}, "span": [4, 4]}, {"name": "go", "symbol": "GotoButton", "span": [4, 4], "params": {"frame": "0"}}]}}})json";

// Each test opens the page itself, because debug mode has to be chosen before that. The page is a
// member, not a local, so TearDown can close it even when an assertion ends the test early.
class TutorialPageTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    auto& lib = platform::Library::instance();
    // The library is one shared instance. Clearing it first keeps symbols loaded by earlier tests
    // from mixing with the synthetic ones.
    lib.clear();
    lib.loadText("synthetic.json", kSyntheticTimelines);
    // Binds TutorialScene001 to TutorialScene006 to the same base class. This comes before the
    // clip is created so that the scenes on its timeline are built as that class, which the
    // nickname test relies on when it casts one. The "00" prefix fits one-digit numbers only.
    for (int k = 1; k <= 6; ++k) lib.bind<qwd::TutorialSceneBase>("TutorialScene00" + std::to_string(k));
    clip = lib.createAs<platform::MovieClip>("tutorialPage");
    // The driver's tap paths start with this name.
    clip->setName("tutorialPage");
    stage->addChild(clip);
    auto me = std::make_shared<qwd::Me>();
    // The markup in the name is deliberate: a header that treated it as HTML would show only the
    // name between the tags, and the text comparisons would fail.
    me->nickName = "<b>たろう</b>";
    qwd::Me::createInstance(me);
  }
  void TearDown() override {
    // The page is still null when a test stops before open().
    if (page) {
      page->endVisit();
      page->closeContents();
    }
    // The player, the debug flag and the ticker's class state are static. They are put back after
    // the page is closed, so the page never closes without them and the next test starts from the
    // defaults.
    qwd::Me::my.reset();
    qwd::TempStore::debugMode = false;
    qwd::CommentTicker::resetClassState();
    // The other tests load the bundled library again.
    platform::Library::instance().clear();
  }
  void open() {
    // The shell is handed over here, and the fixture declares it before the page so that it is
    // also destroyed after it.
    page = std::make_unique<tutorial_page>(clip, nullptr, shell);
    page->openContents();
  }
  // k counts from 0, so scene(2) is TutorialScene003. The holder has that child only while it
  // stands on frame k + 1.
  std::shared_ptr<platform::MovieClip> scene(int k) const {
    return page->holder()->childAs<platform::MovieClip>("s" + std::to_string(k));
  }
  // Taps the talk box and then the goto button of scene k.
  void playScene(int k) {
    // The scene goes from frame 1 to 2, where the talk box stops it. Steps beyond that change
    // nothing while it waits, so the helper also works on a scene that has already been stepped
    // for a while.
    driver.stepFrames(2);
    driver.tap("tutorialPage.tutorialMc.s" + std::to_string(k) + ".talk");
    // With the talk box answered, two steps lead over frame 3 to frame 4, the only frame that has
    // the goto button. Fewer steps would leave the next tap without a target.
    driver.stepFrames(2);
    driver.tap("tutorialPage.tutorialMc.s" + std::to_string(k) + ".go");
    // The scene runs to its "end" frame 5 and the holder moves on, so the caller finds the next
    // scene in place, or the shell call after the sixth.
    driver.stepFrames(2);
  }

  // Members are destroyed in reverse order: the page goes first, then the clip and the shell it
  // was built with.
  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<tutorial_page> page;
};

// Plays the whole tutorial by taps and follows two numbers, the holder's frame and the page's
// count.
TEST_F(TutorialPageTest, ScenesHandOverAtTheirLastFrameAndTheSixthOpensTheEntrance) {
  open();
  EXPECT_EQ(page->holder()->currentFrame(), 1) << "opening starts scene 1 where the holder stands";
  EXPECT_EQ(page->count(), 1);
  EXPECT_FALSE(clip->findChild("tutoSkipBtton")) << "no skip panel outside debug mode";
  // Three steps would bring an unstopped scene from frame 1 to frame 4, so standing on frame 2
  // shows that it is being held.
  driver.stepFrames(3);
  EXPECT_EQ(scene(0)->currentFrame(), 2) << "the talk box holds the scene";
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // This is fatal because playScene(k) taps children of scene k, which are there only when the
    // holder stands on frame k + 1.
    ASSERT_EQ(page->holder()->currentFrame(), k + 1);
    playScene(k);
    // A fatal assertion inside a helper returns from the helper only, so the loop has to ask
    // whether one happened and stop by itself.
    if (HasFatalFailure()) return;
  }
  // The whole list is compared, so a second page change or any other recorded call fails the test
  // too.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::my_game)}));
  // The count is 1 after opening and goes up at each of the six handovers, the last included: 1 +
  // 6 = 7.
  EXPECT_EQ(page->count(), 7);
}

// Checks the name twice: as the scene object holds it, and as the header's text field shows it.
TEST_F(TutorialPageTest, ScenesWithAHeaderShowTheNicknameAsPlainText) {
  open();
  auto* first = dynamic_cast<qwd::TutorialSceneBase*>(scene(0).get());
  ASSERT_TRUE(first);
  // Scene 1 has no header to show the name, yet it is given the name all the same.
  EXPECT_EQ(first->nickName, "<b>たろう</b>");
  // Two scenes are played because s2 is on the holder only at frame 3.
  playScene(0);
  playScene(1);
  auto header = scene(2)->childAs<platform::TextField>("header_mc.uname");
  EXPECT_EQ(header->text(), "<b>たろう</b>") << "scene 3 shows the name from its first frame, as typed";
}

TEST_F(TutorialPageTest, InDebugModeTheSkipPanelJumpsAndReplays) {
  // Set before open(), since the panel is expected as soon as the page is open.
  qwd::TempStore::debugMode = true;
  open();
  ASSERT_TRUE(clip->findChild("tutoSkipBtton"));
  driver.press("tutorialPage.tutoSkipBtton.btn3");
  driver.release();
  EXPECT_EQ(page->holder()->currentFrame(), 4) << "btn3 starts scene 4";
  // The jump from frame 1 to 4 takes the first scene off the holder, though it was never played to
  // its end.
  EXPECT_FALSE(page->holder()->findChild("s0"));
  // A scene reached by a jump must get the name just like one reached by a handover.
  EXPECT_EQ(scene(3)->childAs<platform::TextField>("header_mc.uname")->text(), "<b>たろう</b>");
  // After a jump the scene plays by the same taps, and its end leads to the next scene instead of
  // back to the one that was skipped.
  playScene(3);
  EXPECT_EQ(page->holder()->currentFrame(), 5) << "the scene after it is scene 5";
  // btn4 stands for scene 5, which is already playing. The holder has no frame to change, so this
  // covers the case where only the scene itself is rewound; "start" is its frame 1.
  driver.press("tutorialPage.tutoSkipBtton.btn4");
  driver.release();
  EXPECT_EQ(scene(4)->currentFrame(), 1) << "the playing scene plays again from \"start\"";
  // btn0 leaves the tutorial with the same single page change as the sixth scene's end, here while
  // scene 5 is unfinished and scene 6 was never shown.
  driver.press("tutorialPage.tutoSkipBtton.btn0");
  driver.release();
  EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::my_game)}));
}

}  // namespace
