/*
 * Plays scene events through an EventProcessor and checks the result in the display tree, in the
 * calls the shell records, in TempStore and in the signed-in player. A case signs in, calls make()
 * for a fresh dialog and player, hands an event to play() and then moves things on with taps and
 * clock advances. Talks run from the talker's tap through their lines to an optional trust banner,
 * and end in a stamina question or in the completion event that `completed` counts. Where the
 * outcome needs more than one advance, the case polls with loop.runUntil, moving the clock by 10
 * on each pass.
 */
#include "view/under/game/EventProcessor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cevent/SEvent.h"
#include "models/OfflineFacadeFixture.h"
#include "models/TempStore.h"
#include "models/io/LocalStore.h"
#include "models/statics/Animation.h"
#include "models/statics/Battle.h"
#include "models/statics/StoryEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "support/FakePageShell.h"
#include "support/ShellFixture.h"
#include "utils/commentUtil.h"
#include "view/under/game/trustGetWindow.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::EventProcessor;
using qwd::SceneEventObject;
using qwd::SpeechObject;

constexpr const char* kBattleEvent = "A1_P5_B_beletto_01";  // a talk that leads into a story battle

// The action decides what the tap on a shown line does: "nextTalk" goes on to the following line,
// "closeTalk" ends the talk, so the last line of a talk carries the latter.
SpeechObject line(const std::string& text, const std::string& face, const std::string& action) {
  SpeechObject s;
  s.talk = text;
  s.face = face;
  s.action = action;
  return s;
}

// The event player on a page clip of its own, over the bundled data, with
// alice signed in (her main team holds a card of the radios race).
class EventProcessorTest : public testfacade::OfflineFacadeFixture {
 protected:
  void SetUp() override {
    OfflineFacadeFixture::SetUp();
    testsupport::loadBundledLibrary();
    stage->addChild(page);
    page->addChild(talkBase);
    stage->addChild(shell.menu);
    shell.menu->setName("menu");
  }
  // The player goes first because it was built on the dialog and the facade, and both must still
  // exist while it is destroyed. The parameters are read with the result dropped, since TempStore
  // is static and outlives the fixture: what a battle hand-over left there should not reach the
  // next case.
  void TearDown() override {
    player.reset();
    dialog.reset();
    qwd::TempStore::getParamsFromPrevPage();
    OfflineFacadeFixture::TearDown();
  }
  static std::shared_ptr<platform::BitmapData> picture(uint32_t colour) {
    return std::make_shared<platform::BitmapData>(40, 60, true, colour);
  }
  // A story talk of two lines, the second with another face, earning trust
  // for the radios race and leading into the event's story battle.
  SceneEventObject talk() const {
    // The base event that cases trim to what they need: clearing cardSIDAsPrerequisite or naming a
    // race outside the team leaves out the banner, and resetting battleToGo makes the talk finish
    // its story event itself. It is built anew on each call, so such changes stay within the case.
    SceneEventObject o;
    o.staticID = kBattleEvent;
    o.type = "talk";
    o.func = "talkEvent";
    o.x = 300;
    o.y = 200;
    o.comment = "ベレットが待っている。";
    o.talk = std::vector<SpeechObject>{line("一行目", "Default", "nextTalk"), line("二行目", "Angry", "closeTalk")};
    o.face2Bitmap = qwd::Appearance::FaceBitmaps{{"Default", picture(0xFF3366CC)}, {"Angry", picture(0xFFCC3333)}};
    o.cardSIDAsPrerequisite = "card0037-1";
    o.trustPointsToAdd = 10;
    o.battleToGo = qwd::Battle::fromDic("battle-A1_P5-beletto");
    return o;
  }
  // The dialog is replaced before the player, so a case that calls this again must reset the
  // player first; otherwise the old one would outlive the dialog it was given. `completed` is not
  // set back here and keeps counting across calls.
  void make(EventProcessor::Handlers handlers = {}) {
    dialog = std::make_unique<qwd::commentUtil>(shell.menu, &shell);
    player = std::make_unique<EventProcessor>(pageScope, page, facade.get(), shell, *dialog, talkBase, "basecamp",
                                              std::move(handlers));
    completes = player->addEventListener(EventProcessor::EVENT_COMPLETE, [this](platform::Event&) { ++completed; });
  }
  // Needs a talker, which play() gives for a talk but not for a "nothingToDo" event. The bounds
  // are taken in stage coordinates because the driver taps the stage.
  void tapTalker() {
    const auto r = player->talker()->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  // The text of the open dialog, once it has typed itself out.
  std::string dialogText() {
    // Each call moves the clock by 2000, so reading the text also carries forward whatever else is
    // running. A closed dialog gives an empty string instead of a failure.
    driver.advance(2000);
    if (!dialog->isOpen()) return "";
    return dialog->box()->childAs<platform::MovieClip>("tbox")->childAs<platform::TextField>("title")->text();
  }
  // Taps a fixed stage point instead of asking the box for its bounds, so unlike tapYes() it does
  // not need an open box.
  void tapDialog() { driver.tapAt(320, 480); }
  void tapYes() {
    const auto r = dialog->box()->child("btn0")->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }

  platform::TweenEngine tweens{loop};
  // The order of these members matters: the driver binds to *stage and must follow it, and as
  // destruction runs backwards, the subscription goes before the player, and the player before the
  // dialog, the scope and the shell.
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  std::shared_ptr<platform::Sprite> page = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> talkBase = std::make_shared<platform::Sprite>();
  testsupport::FakePageShell shell;
  platform::CallbackScope pageScope;  // the owning page's, for one visit
  std::unique_ptr<qwd::commentUtil> dialog;
  std::unique_ptr<EventProcessor> player;
  platform::Subscription completes;
  int completed = 0;
};

// A talk read to its end: the face changes with the second line, the trust
// banner comes and goes, and the stamina question hands over to the story
// battle.
TEST_F(EventProcessorTest, ATalkWithAFaceChangeATrustBannerAndTheBattlesStamina) {
  signIn({{"stamina", 20.0}});
  make();
  player->play(talk(), qwd::StoryEvent::fromDic(kBattleEvent));

  ASSERT_TRUE(player->talker());
  EXPECT_EQ(player->talker()->parent(), talkBase.get());
  // The talker stands 25 to the left of and above the event's point: 300 - 25 = 275 and 200 - 25 =
  // 175.
  EXPECT_DOUBLE_EQ(player->talker()->x(), 275);
  EXPECT_DOUBLE_EQ(player->talker()->y(), 175);
  EXPECT_EQ(player->talkerFace(), "Default");
  ASSERT_TRUE(player->commentArea());
  EXPECT_EQ(player->commentArea()->childAs<platform::TextField>("comment")->text(), "ベレットが待っている。");
  const auto glow = player->talker()->getChildAt(0);
  driver.advance(1500);
  EXPECT_NEAR(glow->alpha(), 0.5, 0.1) << "the glow pulses over 3 s";

  tapTalker();
  EXPECT_EQ(dialogText(), "一行目");
  EXPECT_EQ(player->lineIndex(), 0u);
  tapDialog();
  EXPECT_EQ(dialogText(), "二行目");
  EXPECT_EQ(player->lineIndex(), 1u);
  EXPECT_EQ(player->talkerFace(), "Angry") << "the talker is rebuilt with the line's face";

  // The second line's action is "closeTalk", so this tap ends the talk. The banner has to come and
  // go first; the dialog stays closed meanwhile and opens again with the stamina question.
  tapDialog();
  ASSERT_TRUE(player->trustBanner());
  EXPECT_TRUE(player->trustBanner()->showing());
  EXPECT_FALSE(dialog->isOpen());
  driver.advance(4000);
  EXPECT_FALSE(player->trustBanner()->showing()) << "the banner has gone";

  // Both the question and the deduction use the whole part of the need: with 5.7 the text would
  // show 5 and 20 would drop to 15.
  const double need = std::trunc(qwd::Battle::fromDic("battle-A1_P5-beletto")->staminaNeeded);
  EXPECT_EQ(dialogText(), "戦闘を始めますか?\n消費スタミナ : " + platform::numberToText(need));
  tapYes();
  // The page change must be the last call recorded, so a shell call made after it would keep this
  // wait from ending well.
  ASSERT_TRUE(loop.runUntil([&] {
    driver.advance(10);
    return !shell.calls.empty() && shell.calls.back() == testsupport::pageChange(qwd::Pages::game_city_battle);
  }, 5000));
  EXPECT_EQ(qwd::Me::my->stamina, 20 - need);
  // What the battle page will receive: the battle, the event it has to finish once fought, and the
  // scene to return to, which is the "basecamp" that make() passed in.
  const Record params = qwd::TempStore::getParamsFromPrevPage();
  EXPECT_EQ(params.get("battleToGo").textOr(""), "battle-A1_P5-beletto");
  EXPECT_EQ(params.get("eventToFinishAfterBattle").textOr(""), kBattleEvent);
  EXPECT_EQ(params.get("sceneNameToGoBack").textOr(""), "basecamp");
  EXPECT_EQ(completed, 0) << "the battle finishes the event";
}

// The three stamina dialogs: enough, short with stones (a refill first),
// short without stones (the talker answers again).
TEST_F(EventProcessorTest, TheStaminaDialogs) {
  // The cases sit on the boundary: stamina equal to the need is enough, and one less is short. The
  // stones then choose between the offer of a refill and the plain refusal.
  const double need = std::trunc(qwd::Battle::fromDic("battle-A1_P5-beletto")->staminaNeeded);
  struct Case {
    double stamina, stones;
    std::string text;
  };
  // The count 2 is part of the text and must match the stones of the case that uses it.
  const std::string stones = "戦闘に必要なスタミナが\n足りません。\n魔石を消費してスタミナを\n回復しますか?\n所持している魔石数:2\n消費スタミナ : ";
  for (const Case& c : {Case{need, 0, "戦闘を始めますか?\n消費スタミナ : "}, Case{need - 1, 2, stones},
                        Case{need - 1, 0, "戦闘に必要なスタミナが\n足りません。\n消費スタミナ : "}}) {
    SCOPED_TRACE(c.stamina);
    signIn({{"stamina", c.stamina}, {"creditsFree", c.stones}});
    make();
    SceneEventObject o = talk();
    // One closing line and no prerequisite card lead straight from the first tap on the dialog to
    // the stamina question, with no banner to wait for.
    o.talk = std::vector<SpeechObject>{line("一行目", "Default", "closeTalk")};
    o.cardSIDAsPrerequisite.clear();
    player->play(o, qwd::StoryEvent::fromDic(kBattleEvent));
    tapTalker();
    EXPECT_EQ(dialogText(), "一行目");
    tapDialog();
    EXPECT_EQ(dialogText(), c.text + platform::numberToText(need));
    // True for the third case alone, the refusal; the other two dialogs ask a question and are
    // closed below unanswered.
    if (c.stones == 0 && c.stamina < need) {
      tapDialog();
      driver.advance(100);
      EXPECT_TRUE(player->talkerBound()) << "the talker answers again";
    }
    dialog->closeCommentWindow();
    player.reset();
  }
}

// Without a battle the player finishes the event itself, which shows in four places: the event is
// marked as played, the talker leaves the stage, the comment turns to NOBODY and the under menu is
// called back in. The completion is polled for because it does not come with the tap itself.
TEST_F(EventProcessorTest, ATalkWithoutBattleFinishesItsStoryEventAndTellsThePage) {
  signIn();
  make();
  SceneEventObject o = talk();
  o.talk = std::vector<SpeechObject>{line("一行目", "Default", "closeTalk")};
  o.battleToGo.reset();
  o.cardSIDAsPrerequisite = "card0002-1";  // no card of that race in the team: no banner
  const char* event = "A3_P5_B_pato_01";  // fulfils no task
  player->play(o, qwd::StoryEvent::fromDic(event));
  tapTalker();
  EXPECT_EQ(dialogText(), "一行目");
  tapDialog();
  ASSERT_TRUE(loop.runUntil([&] {
    driver.advance(10);
    return completed == 1;
  }, 5000));
  EXPECT_FALSE(player->trustBanner());
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed(event));
  EXPECT_EQ(player->talker()->parent(), nullptr);
  EXPECT_EQ(player->commentArea()->childAs<platform::TextField>("comment")->text(), EventProcessor::NOBODY);
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "inUnderMenuWithSoundReset"), shell.calls.end());
}

// A story movie comes from its downloaded file and, at its last frame,
// finishes its story event; one that cannot be shown is told to the player,
// and his tap finishes the event all the same.
TEST_F(EventProcessorTest, AStoryMovieFromItsDownloadedFileOrItsNoticeFinishesTheEvent) {
  struct Case {
    const char* name;
    bool goodFile;
    bool notice;
  };
  const Case cases[] = {{"the downloaded file", true, false}, {"a broken file and no symbol", false, true}};
  std::ifstream in(testsupport::bundledAssets() / "resourcesForLocalMode" / "swfs" / "anim_departure",
                   std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that failed to open would give empty bytes, and the first case would then fail for a
  // reason that has nothing to do with the player.
  ASSERT_FALSE(bytes.empty());
  const char* event = "A1_P2_departure";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = bytes;
    // Keeps the first third, so 9000 bytes would become 3000: the file is there but cannot be read
    // as a whole movie.
    if (!c.goodFile) file.resize(file.size() / 3);
    qwd::LocalStore::saveBytes("swfs/anim_departure", file);
    signIn();
    make();
    // The count belongs to the fixture. Left at 1 by the first case, it would end the second
    // case's wait before its event had finished.
    completed = 0;
    SceneEventObject o;
    o.staticID = event;
    o.type = "movie";
    o.func = "addStoryMov";
    // A row of its own: the loaded file is kept on the row once read.
    o.swf = std::make_shared<qwd::Animation>(*qwd::Animation::fromDic("anim_departure"));
    // The copy takes over whatever the shared row already holds; a file loaded earlier would hide
    // the broken one saved above.
    o.swf->loaderCompleted.reset();
    platform::LogCapture quiet;
    player->play(o, qwd::StoryEvent::fromDic(event));
    driver.advance(100);
    if (!c.notice) {
      ASSERT_TRUE(player->movie());
      EXPECT_TRUE(player->movie()->findChild("title")) << "built from the file";
      EXPECT_EQ(player->movie()->parent(), page.get());
      EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "outUnderMenuWidthStopSound"), shell.calls.end());
    } else {
      EXPECT_FALSE(player->movie());
      EXPECT_EQ(dialogText(), std::string(qwd::Animation::MISSING_FILE) + "anim_departure");
      EXPECT_EQ(completed, 0);
      tapDialog();
    }
    ASSERT_TRUE(loop.runUntil(
        [&] {
          driver.advance(10);
          return completed == 1;
        },
        5000));
    if (!c.notice) {
      EXPECT_EQ(player->movie()->parent(), nullptr) << "taken off at its last frame";
    }
    EXPECT_TRUE(qwd::Me::my->hasEventPlayed(event)) << "the story goes on";
    // The subscription is dropped before the player it listens to, and the player before its
    // dialog, so that the next make() starts with nothing left over.
    completes.reset();
    player.reset();
    dialog.reset();
  }
}

// The name is looked up when the talker is tapped: the log is captured after play() and still
// holds the unknown name. The event carries talk lines, yet none opens, so an unknown name does
// not fall back to the talk. The second play() needs no reset in between and takes its handler
// from the map given to make().
TEST_F(EventProcessorTest, AHandlerNameOutsideTheTableRunsNothing) {
  signIn();
  bool pageRan = false;
  make({{"meetBartender", [&](platform::Event&, SceneEventObject&) { pageRan = true; }}});
  SceneEventObject o = talk();
  o.func = "openTheVault";
  player->play(o);
  platform::LogCapture log;
  tapTalker();
  EXPECT_TRUE(log.contains("openTheVault"));
  EXPECT_FALSE(dialog->isOpen());
  o.func = "meetBartender";
  player->play(o);
  tapTalker();
  EXPECT_TRUE(pageRan) << "a page handler is reached by its name";
}

// The player's talker and its pulse are bound through the page's scope: the
// end of the visit ends them, as does the player's own dispose mid-visit.
TEST_F(EventProcessorTest, TheEndOfTheVisitOrADisposeEndsTheTalkersTapAndPulse) {
  signIn();
  for (const bool visitEnds : {false, true}) {  // the visit's end last: it ends the scope for good
    SCOPED_TRACE(visitEnds ? "the visit ends" : "dispose");
    make();
    player->play(talk());
    ASSERT_TRUE(player->talker());
    // Held here so that its alpha can still be read after the scope or the player has ended.
    auto glow = player->talker()->children().front();
    driver.advance(1000);
    EXPECT_GT(glow->alpha(), 0) << "the glow pulses";
    if (visitEnds) pageScope.end();
    else player->dispose();
    // With the pulse stopped nothing writes the alpha any more, which is why 2000 later it can be
    // compared for exact equality.
    const double frozen = glow->alpha();
    tapTalker();
    driver.advance(2000);
    EXPECT_FALSE(dialog->isOpen()) << "the tap runs nothing";
    EXPECT_EQ(glow->alpha(), frozen) << "the pulse has stopped";
    completes.reset();
    player.reset();
    dialog.reset();
  }
}

// The comment appears with play() itself, without a tap, and no completion follows. dispose()
// takes the comment area off its parent, but the player still hands it out afterwards.
TEST_F(EventProcessorTest, NothingToDoShowsItsCommentOnly) {
  signIn();
  make();
  SceneEventObject o;
  o.type = "nothingToDo";
  o.comment = "誰もいない。";
  player->play(o);
  EXPECT_FALSE(player->talker());
  ASSERT_TRUE(player->commentArea());
  EXPECT_EQ(player->commentArea()->childAs<platform::TextField>("comment")->text(), "誰もいない。");
  driver.advance(1000);
  EXPECT_EQ(completed, 0);
  player->dispose();
  EXPECT_EQ(player->commentArea()->parent(), nullptr);
}

}  // namespace
