#include "view/under/my_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "DevServer.h"
#include "models/OfflineFacadeFixture.h"
#include "models/dynamics/Message.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/LocalStore.h"
#include "models/statics/Animation.h"
#include "models/statics/StoryEvent.h"
#include "platform/core/Log.h"
#include "models/TempStore.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "support/FakePageShell.h"
#include "support/ShellFixture.h"
#include "support/StandIn.h"
#include "utils/commentUtil.h"
#include "utils/memberChecker.h"
#include "view/under/game/colosseoChallengeList.h"

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;
using testfacade::areaState;
using testfacade::placeState;
using testfacade::situation;

// The entrance on its page clip over the bundled data. The game server is a
// recorder: each modifier call is noted and applied to the player as the
// offline twin would leave him (here: unchanged but for the stamina).
class MyGameTest : public testfacade::OfflineFacadeFixture {
 protected:
  void SetUp() override {
    OfflineFacadeFixture::SetUp();
    // The page clip is created from this library by name, so the library must be loaded first.
    testsupport::loadBundledLibrary();
    page = platform::Library::instance().createAs<platform::MovieClip>("myGame");
    stage->addChild(page);
    stage->addChild(shell.menu);
    // The lambda holds the fixture's pointer in a static member, which is why TearDown sets it
    // back to null before the fixture goes.
    qwd::Me::modifier = [this](const std::string& path, const Record& payload) {
      calls.push_back(path + " " + Value(payload).toJson());
      Record next = qwd::Me::my->ownRecord();
      // The one call that changes the player here: 20 stamina and a num of 3 leave 17. Other paths
      // give back an unchanged copy.
      if (path == "users/consumeStamina")
        next.set("stamina", next.get("stamina").numberOr(0) - payload.get("num").numberOr(0));
      return Promise<std::shared_ptr<qwd::Me>>::resolved(qwd::Me::createInstance(next));
    };
  }
  // The entrance is closed and destroyed while the stage, the shell and the facade it was given
  // still exist.
  void TearDown() override {
    if (entrance) entrance->closeContents();
    entrance.reset();
    qwd::Me::modifier = nullptr;
    qwd::TempStore::getParamsFromPrevPage();
    OfflineFacadeFixture::TearDown();
  }
  // Builds a new entrance over the same page clip. A test that opens twice closes and resets the
  // first one itself, since assigning here would destroy it without closing it.
  void open() {
    entrance = std::make_unique<qwd::my_game>(page, facade.get(), shell);
    entrance->openContents();
    driver.advance(500);
  }
  // Alice on the first road with its departure movie played: the bar starts missions.
  void onTheRoad(double stamina, double stones, double boxMax, Record events = {{"A1_P2_departure", true}}) {
    // Both marks are added to whatever events the caller passes, so the calls of a first visit do
    // not mix in. Passing {} therefore leaves the departure event still to be played, while the
    // default counts it as played.
    events.set("finishedTutorial", true);
    events.set("hasNewsRead", true);
    signIn({{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P2"}}},
            {"situation", situation({areaState("A1", true, {}, {placeState("A1_P2", false)})}, events)},
            {"stamina", stamina},
            {"creditsFree", stones},
            {"cardBoxMax", boxMax}});
  }
  std::string text(const std::string& path) const { return page->childAs<platform::TextField>(path)->text(); }
  // Taps the middle of the child's bounds in stage coordinates: a box at x 100 and 40 wide is hit
  // at x 120.
  void press(const std::string& path) {
    const auto r = page->child(path)->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  // An empty text stands for both no dialog and a closed one, so a test can compare with "" to say
  // that nothing is being asked.
  std::string dialogText() const { return entrance->dialog() ? dialogText(*entrance->dialog()) : ""; }
  static std::string dialogText(const qwd::commentUtil& dialog) {
    if (!dialog.isOpen()) return "";
    return dialog.box()->childAs<platform::MovieClip>("tbox")->childAs<platform::TextField>("title")->text();
  }
  // Whether the box-full dialog lies on the page clip.
  bool boxFull() const { return has(*page, std::string(qwd::memberChecker::kText) + "\n2/1"); }
  // Walks the tree depth first and compares whole texts. Visibility is not looked at, so a hidden
  // field with the same text would count as well.
  static bool has(const platform::DisplayObject& root, const std::string& text) {
    if (auto* t = dynamic_cast<const platform::TextField*>(&root); t && t->text() == text) return true;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
      for (const auto& child : c->children())
        if (has(*child, text)) return true;
    return false;
  }

  // Members are destroyed in reverse order: the entrance goes before the shell and the page it
  // refers to, and the driver before its stage.
  platform::TweenEngine tweens{loop};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  std::shared_ptr<platform::MovieClip> page;
  testsupport::FakePageShell shell;
  std::unique_ptr<qwd::my_game> entrance;
  std::vector<std::string> calls;
};

TEST_F(MyGameTest, TheFirstVisitAfterTheTutorialMarksItAndTheNewsLaterVisitsSendTheTeamsValue) {
  signIn({{"situation", situation({areaState("A1", true, {}, {placeState("A1_P1", true)})})}});
  open();
  // The whole list is compared, so the order of the two marks counts and a further call would fail
  // the test.
  EXPECT_EQ(calls, (std::vector<std::string>{R"(story/markEventPlayed {"eventSIDs":["finishedTutorial"]})",
                                             R"(story/markEventPlayed {"eventSIDs":["hasNewsRead"]})"}));
  EXPECT_EQ(text("title"), "ダズィー村の入口");
  EXPECT_FALSE(page->child("under.questBarBase")->visible()) << "a cleared village shows no bar";
  entrance->closeContents();
  entrance.reset();

  // Drops the marks of the first visit, so that the single call expected below belongs to the
  // second.
  calls.clear();
  signIn({{"situation", situation({areaState("A1", true, {}, {placeState("A1_P1", true)})},
                                  Record{{"finishedTutorial", true}, {"hasNewsRead", true}})}});
  open();
  ASSERT_EQ(calls.size(), 1u);
  // Only the start of the call is compared, as the payload depends on the player's team.
  EXPECT_EQ(calls[0].rfind("users/updateTotalValueOfMainTeam ", 0), 0u) << calls[0];
}

TEST_F(MyGameTest, TheRoadsBarCountsItsFloorsAndAWaitingEventShowsFirst) {
  // The empty event record leaves the departure movie waiting, and the bar names the event instead
  // of the floors.
  onTheRoad(20, 0, 100, {});
  open();
  EXPECT_EQ(text("under.mission"), "イベント");
  entrance->closeContents();
  entrance.reset();
  onTheRoad(20, 0, 100);
  open();
  // The number of floors is taken from the facade, so the check follows the bundled data.
  const auto floors = facade->currentPlaceObject().mission.size();
  EXPECT_EQ(text("under.mission"), "0P / " + std::to_string(floors) + "P");
  EXPECT_EQ(page->childAs<platform::MovieClip>("under.label")->currentLabel(), "road");
}

// Stamina is tested before the card box: a full box short of stamina gets
// the stamina answers; with stamina the box-full dialog and no question.
TEST_F(MyGameTest, TheStaminaGateComesBeforeTheCardBox) {
  // The mission costs 3 stamina. The first two rows have 0 and differ only in the stones, which
  // decide between a plain refusal and the offer to recover. The last has 20, gets past the
  // stamina and is stopped by the box.
  struct Case {
    const char* name;
    double stamina, stones;
    std::string dialog;
    bool boxFull;
  };
  const Case cases[] = {
      {"short, no stones", 0, 0, "スタミナが足りません\n消費スタミナ : 3", false},
      {"short, stones", 0, 2,
       "スタミナが足りません。\n魔石を消費してスタミナを\n回復しますか?\n所持している魔石数:2\n消費スタミナ : 3", false},
      {"enough", 20, 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The box size of 1 is the same in each row, so the box is full even where only stamina is
    // complained about.
    onTheRoad(c.stamina, c.stones, 1);
    open();
    press("under.questBarBase");
    driver.advance(100);
    EXPECT_EQ(dialogText(), c.dialog);
    EXPECT_EQ(boxFull(), c.boxFull);
    entrance->closeContents();
    EXPECT_FALSE(boxFull()) << "closing the page closes the box-full dialog";
    entrance.reset();
  }
}

// The entrance's story event plays its downloaded movie (the file the
// resource stage keeps in the cache folder) and is finished at its end; a
// file that does not load and no symbol to fall back on is told to the
// player, and his tap finishes the event all the same.
TEST_F(MyGameTest, TheEntranceEventPlaysItsDownloadedMovieOrTellsWhyNot) {
  struct Case {
    const char* name;
    bool goodFile;
    const char* movieName;
    std::string notice;
  };
  const Case cases[] = {
      {"downloaded file", true, "mov_departure", ""},
      {"broken file, no symbol", false, "mov_nowhere",
       std::string(qwd::Animation::MISSING_FILE) + "anim_departure"},
  };
  std::ifstream in(testsupport::bundledAssets() / "resourcesForLocalMode" / "swfs" / "anim_departure",
                   std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that could not be opened gives no bytes, and then both rows would test nothing useful.
  ASSERT_FALSE(bytes.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto event = qwd::StoryEvent::findOneBySID("A1_P2_departure");
    ASSERT_TRUE(event);
    // Written to the story row before the page opens. The second row names a movie that has no
    // symbol, so there is nothing to fall back on when the file fails.
    event->movieNameToPlay = qwd::Text(c.movieName);
    // The row keeps a file once read: each case reads its own.
    qwd::Animation::findOneBySID("anim_departure")->loaderCompleted.reset();
    auto file = bytes;
    // A third of the file is enough to be found in the cache but not to be loaded.
    if (!c.goodFile) file.resize(file.size() / 3);
    qwd::LocalStore::saveBytes("swfs/anim_departure", file);
    onTheRoad(20, 0, 100, {});
    open();
    ASSERT_EQ(text("under.mission"), "イベント");
    press("under.questBarBase");
    driver.advance(100);
    ASSERT_EQ(dialogText(), "イベントを開始しますか？");
    // Measured while the dialog is open, since the tap closes it.
    const auto yes = entrance->dialog()->box()->child("btn0")->getBounds(stage.get());
    // Clears what opening the page has sent, so that a finished event found later can only come
    // from this answer.
    calls.clear();
    shell.calls.clear();
    platform::LogCapture quiet;
    driver.tapAt(yes.x + yes.width / 2, yes.y + yes.height / 2);
    driver.advance(100);
    if (c.notice.empty()) {
      ASSERT_TRUE(entrance->eventMovie());
      EXPECT_TRUE(entrance->eventMovie()->findChild("title")) << "the clip is built from the file";
      EXPECT_EQ(entrance->eventMovie()->parent(), page.get());
      EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "outUpMenu"), shell.calls.end());
      // Holds the clip beyond its removal, so that its parent can still be asked for afterwards.
      const auto movie = entrance->eventMovie();
      // Its frames at thirty a second, and a little more.
      driver.advance(movie->totalFrames() * 1000 / 30 + 500);
      EXPECT_FALSE(movie->parent()) << "removed at its last frame";
    } else {
      EXPECT_FALSE(entrance->eventMovie());
      EXPECT_EQ(dialogText(), c.notice);
      EXPECT_TRUE(calls.empty()) << "nothing is finished before the tap";
      const auto r = entrance->dialog()->box()->getBounds(stage.get());
      // Tapping the box itself closes the notice; this is the tap that lets the event finish.
      driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
      driver.advance(100);
    }
    // Looks for the call anywhere in the list, since other calls may surround it.
    const bool finished = std::any_of(calls.begin(), calls.end(),
                                      [](const std::string& call) { return call.rfind("story/finishEvent ", 0) == 0; });
    EXPECT_TRUE(finished) << "the story goes on";
    entrance->closeContents();
    entrance.reset();
  }
}

TEST_F(MyGameTest, AMissionSpendsTheStaminaSetsTheRunAndOpensTheExploration) {
  onTheRoad(20, 0, 100);
  open();
  calls.clear();
  press("under.questBarBase");
  driver.advance(100);
  EXPECT_EQ(dialogText(), "ダズィー街道に出ますか？\n消費スタミナ : 3");
  const auto r = entrance->dialog()->box()->child("btn0")->getBounds(stage.get());
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  driver.advance(100);
  // Exactly one call is expected: the yes spends the stamina and sends nothing else.
  EXPECT_EQ(calls, std::vector<std::string>{R"(users/consumeStamina {"num":3})"});
  EXPECT_EQ(qwd::Me::my->stamina, 17);
  // A new run starts at floor 0 with seven zeros in its array.
  EXPECT_EQ(qwd::TempStore::mission_num, 0);
  EXPECT_EQ(qwd::TempStore::spArray, std::vector<double>(7, 0.0));
  ASSERT_FALSE(shell.calls.empty());
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::game_dungeons));
}

}  // namespace

namespace {

// The colosseum's list: a row per challenge of today, a row's press chooses
// it and draws its boss before the stamina question; declining keeps it.
TEST_F(MyGameTest, TheColosseumsListChoosesAChallengeBeforeItsStaminaQuestion) {
  signIn({{"position", Record{{"areaSID", "A5"}, {"placeSID", "A5_P4"}}},
          {"situation", situation({areaState("A5", true, {}, {placeState("A5_P4", false)})},
                                  Record{{"finishedTutorial", true}, {"hasNewsRead", true}})},
          {"stamina", 50.0}});
  open();
  EXPECT_EQ(page->childAs<platform::MovieClip>("under.label")->currentLabel(), "colosseo");
  EXPECT_TRUE(page->child("under.cicon")->visible());
  press("under.questBarBase");
  // A pointer to a list the entrance owns. It is dead once the list closes, so the second round
  // below asks for it again.
  auto* list = entrance->challengeList();
  ASSERT_TRUE(list);
  const auto entries = facade->getChallengeListArray();
  // Both checks come before the first row and the first entry are used by index.
  ASSERT_EQ(list->rows().size(), entries.size());
  ASSERT_FALSE(entries.empty());
  // The list hangs on the shell's menu layer and not on the page clip, so it has to be removed
  // from there when it closes.
  EXPECT_EQ(list->window()->parent(), shell.menu.get());

  const auto r = list->rows()[0]->getBounds(stage.get());
  driver.tapAt(r.x + 20, r.y + r.height / 2);
  driver.advance(100);
  // The choice is stored by the press on the row, before the question is answered.
  EXPECT_EQ(qwd::TempStore::currentChallengeSID.value_or(""), entries[0].staticID);
  EXPECT_EQ(dialogText(*list->dialog()),
            "「" + entries[0].title + "」に入りますか?\n消費スタミナ : " + platform::numberToText(entries[0].st));
  const auto no = list->dialog()->box()->child("btn1")->getBounds(stage.get());
  driver.tapAt(no.x + no.width / 2, no.y + no.height / 2);
  driver.advance(100);
  EXPECT_EQ(qwd::TempStore::currentChallengeSID.value_or(""), entries[0].staticID) << "declining keeps the choice";

  const auto close = list->window()->child("clBtn")->getBounds(stage.get());
  driver.tapAt(close.x + close.width / 2, close.y + close.height / 2);
  driver.advance(100);
  EXPECT_FALSE(entrance->challengeList());
  EXPECT_EQ(shell.menu->numChildren(), 0u) << "the list and its layer are gone";

  // A "yes" starts the mission from the entrance itself: no move, the
  // stamina spent, the list closed, the exploration opened.
  calls.clear();
  press("under.questBarBase");
  list = entrance->challengeList();
  ASSERT_TRUE(list);
  // The reopened list has new rows, so their bounds are measured again.
  const auto again = list->rows()[0]->getBounds(stage.get());
  driver.tapAt(again.x + 20, again.y + again.height / 2);
  driver.advance(100);
  const auto yes = list->dialog()->box()->child("btn0")->getBounds(stage.get());
  driver.tapAt(yes.x + yes.width / 2, yes.y + yes.height / 2);
  driver.advance(100);
  // The cost comes from the chosen challenge and not from the place.
  EXPECT_EQ(calls, std::vector<std::string>{"users/consumeStamina {\"num\":" + platform::numberToText(entries[0].st) + "}"});
  EXPECT_FALSE(entrance->challengeList());
  ASSERT_FALSE(shell.calls.empty());
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::game_dungeons));
}

}  // namespace

namespace {

constexpr const char* kWireKey = "test-wire-key-16";

// The entrance against the game-server stand-in: the player signed in there
// and his unread mail counted from the server's own mailbox.
class MyGameMailTest : public MyGameTest {
 protected:
  // The base class installs the recorder, so it is taken out after its SetUp and before the first
  // request. Then the order is fixed: the server must run before the account is created, and the
  // account must exist before the login whose answer becomes the current player.
  void SetUp() override {
    MyGameTest::SetUp();
    qwd::Me::modifier = nullptr;
    server = testsupport::startStandIn(serverDir.path(), kWireKey);
    auto created = qwd::Me::initialize();
    // First whether the promise was settled in time, then whether it succeeded, so a timeout and a
    // refusal are told apart.
    ASSERT_TRUE(pump(created, 10000));
    ASSERT_TRUE(created.isFulfilled()) << created.error().message();
    username = created.value();
    auto raw = qwd::Me::login();
    ASSERT_TRUE(pump(raw, 10000));
    ASSERT_TRUE(raw.isFulfilled()) << raw.error().message();
    qwd::Me::createInstance(raw.value().asRecord());
  }
  // The page and the pending requests go first and the server last, so nothing still running talks
  // to a server that is gone. The base TearDown finds the entrance already null and skips it.
  // Clearing the key keeps it from the tests that follow.
  void TearDown() override {
    if (entrance) entrance->closeContents();
    entrance.reset();
    qwd::RESTClient::resetJobManager();
    MyGameTest::TearDown();
    server.reset();
    qwd::Crypt::clearKey();
  }
  // The unread count as the sign-in takes it from the server.
  int countMail() {
    auto count = facade->getNumOfNewMessages();
    EXPECT_TRUE(pump(count, 10000));
    return count.isFulfilled() ? count.value() : -1;
  }
  // A failed ASSERT leaves only this helper and not the test that called it, so the caller counts
  // the mails afterwards.
  void mailToMyself(int n) {
    for (int i = 0; i < n; ++i) {
      // Each mail its own text: a request repeated as it stands is a retry.
      auto sent = qwd::Message::post("件名 " + std::to_string(i), "本文", {username}, false);
      ASSERT_TRUE(pump(sent, 10000));
      ASSERT_TRUE(sent.isFulfilled()) << sent.error().message();
    }
  }
  void openAndSettle() {
    platform::LogCapture quiet;
    // The title is written once the visit's mark has been answered.
    page->childAs<platform::TextField>("title")->setText("");
    open();
    // The answer comes from a real server, so the stage time is moved on in steps while the loop
    // waits for it.
    ASSERT_TRUE(loop.runUntil(
        [&] {
          driver.advance(100);
          return !text("title").empty();
        },
        10000));
    driver.advance(500);
  }

  testsupport::TempDir serverDir;
  std::unique_ptr<devserver::DevServer> server;
  std::string username;
};

TEST_F(MyGameMailTest, TheMailMarkShowsTheServersUnreadCountAndLeadsToTheMailList) {
  ASSERT_EQ(countMail(), 0);
  openAndSettle();
  EXPECT_FALSE(page->child("mail")->visible()) << "no mail, no mark";
  // The news window follows further answers of the server, so it is waited for and not expected at
  // once.
  EXPECT_TRUE(loop.runUntil(
      [&] {
        driver.advance(10);
        return entrance->newsWindow() != nullptr;
      },
      10000))
      << "the account's first visit opens the news";
  entrance->closeContents();
  entrance.reset();
  qwd::TempStore::getParamsFromPrevPage();

  // Sent between two visits: the first page has shown no mark, the second has to count again to
  // show 2.
  mailToMyself(2);
  ASSERT_EQ(countMail(), 2);
  openAndSettle();
  ASSERT_TRUE(page->child("mail")->visible());
  EXPECT_EQ(text("mail.c.counter"), "2");
  EXPECT_EQ(Value(qwd::TempStore::getParamsFromPrevPage()).toJson(), R"({"top":true})")
      << "set when the mark is shown, before any press";
  EXPECT_FALSE(entrance->newsWindow()) << "the news opens once per account";
  // Keeps only the page changes, as the shell records its other calls in the same list.
  auto pageChanges = [&] {
    std::vector<std::string> changes;
    for (const auto& call : shell.calls)
      if (call.rfind("autoPageChange ", 0) == 0) changes.push_back(call);
    return changes;
  };
  shell.calls.clear();
  press("mail");
  driver.advance(100);
  EXPECT_EQ(pageChanges(), std::vector<std::string>{testsupport::pageChange(qwd::Pages::mails, qwd::Transition::left)});
  // The list is not cleared between the presses, so a size of still 1 shows that the second one
  // did nothing.
  press("mail");
  driver.advance(100);
  EXPECT_EQ(pageChanges().size(), 1u) << "the mark's press is taken once";
}

}  // namespace
