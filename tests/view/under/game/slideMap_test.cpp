// The route navigator's quest start and area change, and the colosseum
// list, against the game-server stand-in.
#include "view/under/game/slideMap.h"

#include <gtest/gtest.h>

#include "MapPageFixture.h"
#include "models/FacadeFixture.h"
#include "models/TempStore.h"
#include "support/ShellFixture.h"
#include "utils/TodayTimer.h"
#include "view/under/game/colosseoChallengeList.h"
#include "view/under/game/game_map.h"
#include "view/under/game/trapWindowMenu.h"
#include "models/app/SceneEventObject.h"
#include "utils/scrollBar.h"
#include "connector/Utils.h"
#include "models/statics/Castle.h"
#include "models/statics/Challenge.h"
#include "support/CatalogueRows.h"

namespace {

using devserver::FaultSwitch;
using platform::Record;
using platform::Value;

// Builds the progress record the player is loaded from. Story events map an event's name to
// whether it was played: true means seen, false means opened but still to come, and a missing name
// means not played.
Value situation(Value::List areas, Record storyEvents = {}) {
  return Value(Record{{"storyEvents", std::move(storyEvents)}, {"areas", std::move(areas)}, {"status", Record{}}});
}
// The road's departure movie, which its entrance plays first, seen already.
Record departed() { return Record{{"A1_P2_departure", true}}; }
Value area(const std::string& sid, bool visited, Value::List routes, Value::List places) {
  return Value(Record{{"areaSID", sid}, {"visited", visited}, {"routes", std::move(routes)}, {"places", std::move(places)}});
}
Value route(const std::string& sid, bool opened, bool cleared = false) {
  return Value(Record{{"routeSID", sid}, {"opened", opened}, {"cleared", cleared}});
}
Value place(const std::string& sid, bool cleared, double missionNum = 0) {
  return Value(Record{{"placeSID", sid}, {"cleared", cleared}, {"missionNum", missionNum}});
}

class SlideMapTest : public testgame::MapPageFixture<testfacade::FacadeFixture> {
 protected:
  void SetUp() override {
    FacadeFixture::SetUp();
    putClip();
    stage->addChild(shell.menu);
    signIn();
  }
  // The page goes first because closing it sends a position save, which still needs the server,
  // the loop and the player that the base fixture takes down.
  void TearDown() override {
    closePage();
    qwd::TempStore::resetClassState();
    FacadeFixture::TearDown();
  }
  // The signed-in player with `changes` over his own record, on the map.
  void open(const Record& changes) {
    // Starts from the player's current record, so whatever a test gave him before open() is kept
    // unless changes names the same key. A key is set whole: a situation must list the areas,
    // routes and places the test relies on.
    Record own = qwd::Me::my->ownRecord();
    for (const auto& [k, v] : changes) own.set(k, v);
    become(own);
    facade->update();
    // A player object keeps the position held in memory: move it there.
    if (changes.has("position")) {
      const std::string areaSID = changes.get("position")["areaSID"].textOr("");
      const std::string placeSID = changes.get("position")["placeSID"].textOr("");
      // The position is set by area number and by index in the area's point array, so the two SIDs
      // are looked up first. Array slots can be empty, hence the check before the SID is compared.
      for (const auto& a : facade->areaArray)
        for (size_t i = 0; i < a.pointArray.size(); ++i)
          if (a.staticID == areaSID && a.pointArray[i] && a.pointArray[i]->staticID == placeSID)
            qwd::Me::my->setCurrentPosition(a.area_num, static_cast<double>(i));
    }
    page = std::make_unique<qwd::game_map>(clip, facade.get(), shell);
    page->openContents();
    // The map is built over several steps of the clock, so the loop polls until both the block and
    // the navigator exist. The further advance gives the map time to come to rest before a test
    // taps on it.
    ASSERT_TRUE(loop.runUntil(
        [&] {
          driver.advance(100);
          return page->block && page->navigator();
        },
        30000));
    driver.advance(3000);
  }
  // The open dialog's box: on the menu layer, or the box-full dialog on the page clip.
  std::shared_ptr<platform::DisplayObjectContainer> box() const {
    // A dialog is recognised by its "tbox" child. The menu layer is searched before the page clip,
    // and null means no dialog is open, which the tests use to check that one was closed.
    for (const auto* layer : {static_cast<platform::DisplayObjectContainer*>(shell.menu.get()),
                              static_cast<platform::DisplayObjectContainer*>(clip.get())})
      for (const auto& c : layer->children())
        if (auto b = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c))
          if (b->findChild("tbox")) return b;
    return nullptr;
  }
  // Needs an open dialog, so callers assert box() first.
  std::string boxText() const { return box()->childAs<platform::TextField>("tbox.title")->text(); }
  // Counts from the start of the server's log, not from the last action. A test that cares about
  // one step takes the count before it and compares the difference.
  size_t callsOf(const std::string& path) {
    size_t n = 0;
    for (const auto& c : server->calls()) n += c.path == path;
    return n;
  }
  // Looks through the recorded shell calls, so clearing shell.calls also makes this false again.
  bool changedPage() const {
    return std::find(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::game_dungeons)) !=
           shell.calls.end();
  }
  // Waits for the page change or a retry dialog.
  void pumpUntilDone() {
    // The result of the wait is dropped, so callers check changedPage() to learn which way it
    // ended. A "loadingOut" as the last call stands for the retry dialog; the list must be cleared
    // before a retry is pumped, or the old entry ends the wait at once.
    loop.runUntil(
        [&] {
          driver.advance(20);
          return changedPage() || (!shell.calls.empty() && shell.calls.back() == "loadingOut");
        },
        20000);
  }
  // On the road A1_P2; `stamina` only where a test needs the gate to see
  // it (the server's record replaces it with the first reply).
  Record onTheRoad(std::optional<double> stamina = {}, double boxMax = 100, Record storyEvents = departed()) {
    // The village A1_P1 is cleared and the road A1_P2 is not, with mission number 1. The defaults
    // leave nothing in the way of a quest: the departure movie is seen and the card box holds up
    // to 100.
    Record r{{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P2"}}},
                  {"cardBoxMax", boxMax},
                  {"situation", situation({area("A1", true, {route("A1_R1", true)},
                                                {place("A1_P1", true), place("A1_P2", false, 1)})},
                                          std::move(storyEvents))}};
    if (stamina) r.set("stamina", *stamina);
    return r;
  }
  // Closes the page and waits for its position save.
  void closePage() {
    // With no page open this does nothing, so TearDown and the first pass of a loop can call it
    // freely.
    if (!page) return;
    page->closeContents();
    // The page must outlive the save it started, so it is destroyed after the loading cover has
    // come back.
    loop.runUntil([&] { driver.advance(20); return shell.calls.back() == "showLoading"; }, 10000);
    page.reset();
  }
};

TEST_F(SlideMapTest, TheQuestStartSpendsTheStaminaSetsTheRunStateAndOpensTheExplorationPage) {
  open(onTheRoad());
  const double before = qwd::Me::my->stamina;
  ASSERT_GE(before, 3);
  // Leftovers of an earlier run are planted here so that the reset can be seen: the quest start
  // must drop the challenge and replace the two values by seven zeros.
  qwd::TempStore::currentChallengeSID = "challenge-sun-1";
  qwd::TempStore::spArray = {1, 2};
  tapOn(nav().panel()->child("btn"));
  ASSERT_TRUE(box());
  EXPECT_EQ(boxText(), "ダズィー街道に入りますか?\n消費スタミナ : 3");
  tapOn(box()->child("btn0"));
  pumpUntilDone();
  ASSERT_TRUE(changedPage());
  EXPECT_EQ(callsOf("users/consumeStamina"), 1u);
  EXPECT_EQ(qwd::Me::my->stamina, before - 3);
  EXPECT_EQ(qwd::TempStore::mission_num, qwd::Me::my->getMissionNum("A1_P2")) << "the floor the player reached there";
  EXPECT_EQ(qwd::TempStore::mission_task,
            facade->getThePlaceObject("A1_P2").mission.at(static_cast<size_t>(qwd::TempStore::mission_num)).task);
  EXPECT_FALSE(qwd::TempStore::currentChallengeSID);
  EXPECT_EQ(qwd::TempStore::spArray, std::vector<double>(7, 0.0));
  EXPECT_TRUE(qwd::TempStore::meet_num);
  EXPECT_EQ(qwd::TempStore::myHp, qwd::Me::my->totalHpOfOwnedCardsInMainTeam());
  EXPECT_TRUE(nav().torn()) << "the page's closing ran before the page change";
  // The save is sent while the page closes and may reach the server after the page change, so it
  // is waited for separately.
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(20); return callsOf("story/setCurrentPosition") >= 1; }, 10000));
  // Compares positions in the call list: the upper menu must leave before the page changes. If
  // "outUpMenu" were missing, its position would be the list's length and the comparison would
  // fail too.
  const auto order = std::find(shell.calls.begin(), shell.calls.end(), "outUpMenu");
  EXPECT_LT(order - shell.calls.begin(),
            std::find(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::game_dungeons)) -
                shell.calls.begin());
}

// A quest start closes the page before its page change closes it again: the
// position reaches the server once, and a save that failed is sent again.
class QuestStartSaveTest : public SlideMapTest, public ::testing::WithParamInterface<bool> {};

// With false the first save succeeds and the second close must send nothing. With true the first
// save is refused and the second close must send it again.
TEST_P(QuestStartSaveTest, ThePositionIsSavedOnce) {
  const bool firstSaveFails = GetParam();
  open(onTheRoad());
  // Taken after the page is open, so saves made while it opened do not count.
  const size_t before = callsOf("story/setCurrentPosition");
  if (firstSaveFails) server->faults().set(FaultSwitch::Kind::NG, "story/setCurrentPosition", 1);
  tapOn(nav().panel()->child("btn"));
  ASSERT_TRUE(box());
  tapOn(box()->child("btn0"));
  pumpUntilDone();
  ASSERT_TRUE(changedPage());
  // Either answer to the first save shows the loading cover again; the
  // second close must come after it, or it only meets the save in flight.
  ASSERT_TRUE(loop.runUntil(
      [&] {
        driver.advance(20);
        // The search begins at the page change, because a loading cover shown earlier does not
        // belong to the answer being waited for.
        const auto change =
            std::find(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::game_dungeons));
        return std::find(change, shell.calls.end(), "showLoading") != shell.calls.end();
      },
      10000));
  ASSERT_GT(callsOf("story/setCurrentPosition"), before);
  // The page change closes the page again.
  closePage();
  // Two saves are the refused one and its repeat; one means the second close found the position
  // already saved.
  EXPECT_EQ(callsOf("story/setCurrentPosition") - before, firstSaveFails ? 2u : 1u);
  const auto& calls = server->calls();
  // Searched from the end of the log, so the payload checked is the repeat's where there was one.
  const auto lastSave = std::find_if(calls.rbegin(), calls.rend(),
                                     [](const auto& c) { return c.path == "story/setCurrentPosition"; });
  ASSERT_NE(lastSave, calls.rend());
  EXPECT_EQ(lastSave->payload["placeSID"].textOr(""), "A1_P2");
}
INSTANTIATE_TEST_SUITE_P(Saves, QuestStartSaveTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterAFailedSave" : "AfterASuccessfulSave"; });

TEST_F(SlideMapTest, AFullCardBoxStopsTheQuestBeforeTheStaminaGate) {
  // A box limit of 1 is below the number of cards the player owns, so the card check fires. That
  // no stamina request was sent shows it comes before the charge.
  open(onTheRoad({}, 1));
  tapOn(nav().panel()->child("btn"));
  ASSERT_TRUE(box());
  EXPECT_NE(boxText().find("部隊の最大所持数を越えております"), std::string::npos);
  EXPECT_EQ(callsOf("users/consumeStamina"), 0u);
  EXPECT_FALSE(changedPage());
}

TEST_F(SlideMapTest, ALostReplyOfTheStaminaRequestIsRetriedAndChargedOnce) {
  open(onTheRoad());
  const double before = qwd::Me::my->stamina;
  // The server carries out the charge and then drops its reply, so the client cannot tell whether
  // it was charged and has to ask again.
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "users/consumeStamina", 1);
  tapOn(nav().panel()->child("btn"));
  tapOn(box()->child("btn0"));
  pumpUntilDone();
  ASSERT_FALSE(changedPage());
  // The old "loadingOut" would otherwise end the next pumpUntilDone() before the retry had run.
  shell.calls.clear();
  ASSERT_TRUE(shell.tapRetry());
  pumpUntilDone();
  ASSERT_TRUE(changedPage());
  const auto calls = server->calls();
  size_t sent = 0, replayed = 0;
  // Both counts belong to the condition: a request for stamina adds one to sent, and one more to
  // replayed if the server answered it from the earlier result. The lost request and its retry
  // give 2 and 1, and the player is down by 3, not 6.
  for (const auto& c : calls)
    if (c.path == "users/consumeStamina") ++sent, replayed += c.outcome == "replayed";
  EXPECT_EQ(sent, 2u);
  EXPECT_EQ(replayed, 1u);
  EXPECT_EQ(qwd::Me::my->stamina, before - 3) << "charged once";
}

TEST_F(SlideMapTest, StaminaShortShowsTheRefillOrTheDialogWithoutButtons) {
  struct Case {
    double credits;
    std::string text;
  };
  const Case cases[] = {
      {2, "スタミナが足りません。\n魔石を消費してスタミナを\n回復しますか?\n所持している魔石数:2\n消費スタミナ : 3"},
      {0, "スタミナが足りません。\n消費スタミナ : 3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.credits);
    closePage();
    // A stamina of 1 is short of the road's cost of 3. With the premium stones set to 0, the
    // number in the text is the free ones alone: 2 offers the refill, 0 offers nothing to press.
    Record changes = onTheRoad(1);
    changes.set("creditsFree", c.credits);
    changes.set("creditsPremium", 0.0);
    open(changes);
    tapOn(nav().panel()->child("btn"));
    ASSERT_TRUE(box());
    EXPECT_EQ(boxText(), c.text);
    // The second button may be absent altogether or present but hidden; both count as not offered.
    EXPECT_EQ(static_cast<bool>(box()->findChild("btn1")) && box()->child("btn1")->visible(), c.credits > 0);
    // With stones the yes button is pressed; without them the dialog is tapped on its text box.
    // Neither way may start the quest, not even after the refill.
    tapOn(box()->child(c.credits > 0 ? "btn0" : "tbox"));
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "stoneUsed"), c.credits > 0 ? 1 : 0)
        << "the top menu bar's refill for one stone";
    EXPECT_FALSE(changedPage());
    EXPECT_EQ(callsOf("users/consumeStamina"), 0u);
    // The next case counts "stoneUsed" from zero. The server's log is not cleared, so the check
    // for no stamina request covers both cases together.
    shell.calls.clear();
  }
}

TEST_F(SlideMapTest, CrossingIntoAnUnvisitedAreaMarksItVisitedFirst) {
  // The player stands on A1_P6, which is cleared, and A2 is still unvisited, so the link to the
  // next area is offered and crossing it needs the server's mark.
  open(Record{{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P6"}}},
              {"situation", situation({area("A1", true, {route("A1_R3", true)}, {place("A1_P5", true), place("A1_P6", true)}),
                                       area("A2", false, {route("A2_R1", true)}, {})})}});
  ASSERT_TRUE(nav().areaLinkButton());
  tapOn(nav().areaLinkButton());
  // The area's intro appears once the map has changed, so its presence tells that the crossing
  // went through.
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(20); return page->intro().has_value(); }, 10000));
  ASSERT_EQ(callsOf("story/markAreaVisited"), 1u);
  for (const auto& c : server->calls())
    if (c.path == "story/markAreaVisited") {
      EXPECT_EQ(c.payload["areaSID"].textOr(""), "A2");
    }
}

TEST_F(SlideMapTest, AFailedAreaVisitRequestIsRetriedBeforeTheMapChanges) {
  open(Record{{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P6"}}},
              {"situation", situation({area("A1", true, {route("A1_R3", true)}, {place("A1_P5", true), place("A1_P6", true)}),
                                       area("A2", false, {route("A2_R1", true)}, {})})}});
  // One failure is enough: the first request gets an empty server error and the retry goes
  // through.
  server->faults().set(FaultSwitch::Kind::Empty5xx, "story/markAreaVisited", 1);
  tapOn(nav().areaLinkButton());
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(20); return !shell.calls.empty() && shell.calls.back() == "loadingOut"; }, 10000));
  // While the retry dialog is up the map must still be the old one: no intro, and area index 0 for
  // A1. After the retry the index is 1, for A2.
  EXPECT_FALSE(page->intro());
  EXPECT_EQ(page->currentArea(), 0u);
  ASSERT_TRUE(shell.tapRetry());
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(20); return page->intro().has_value(); }, 10000));
  EXPECT_EQ(page->currentArea(), 1u);
}

// ---- traps for other players

TEST_F(SlideMapTest, ACellOfADungeonSetsTheTrapAndTheButtonTurnsOn) {
  // Given before open(), which builds on the player's current record and so carries the item over.
  // The request has to be settled first.
  auto got = qwd::Me::my->acquireItems(Record{{"monster_trap", 1}});
  ASSERT_TRUE(settle(got));
  open(Record{{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P3"}}},
              {"situation", situation({area("A1", true, {route("A1_R1", true)},
                                            {place("A1_P1", true), place("A1_P2", true), place("A1_P3", true)})})}});
  auto trap = nav().panel()->childAs<platform::MovieClip>("trap");
  ASSERT_TRUE(trap->visible());
  EXPECT_EQ(trap->currentLabel(), "off");
  tapOn(trap);
  // The window can be open before its cells are filled, so the wait asks for both.
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(20); return nav().trapWindow() && !nav().trapWindow()->cells().empty(); }, 10000));
  const auto& cells = nav().trapWindow()->cells();
  ASSERT_EQ(cells.size(), 2u) << "a dungeon offers the monster trap and the human trap";
  EXPECT_EQ(cells[0]->childAs<platform::TextField>("quantity")->text(), "1");
  EXPECT_EQ(cells[1]->childAs<platform::TextField>("quantity")->text(), "0");
  // The cell with no traps left is pressed first. Had it opened a dialog, the check after it would
  // see the box before the working cell is tried.
  tapOn(cells[1]->child("item"));
  EXPECT_FALSE(box()) << "a cell with a count of 0 takes no press";
  tapOn(cells[0]->child("item"));
  ASSERT_TRUE(box());
  // Compares the beginning alone, cut at the byte length of the expected text, which names the
  // place the trap is set in.
  EXPECT_EQ(boxText().substr(0, std::string("古井戸の洞窟に\n").size()), "古井戸の洞窟に\n");
  tapOn(box()->child("btn0"));
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(20); return !nav().trapWindow()->isOpen(); }, 10000));
  EXPECT_EQ(callsOf("users/registerTrapForEnemies"), 1u);
  EXPECT_EQ(trap->currentLabel(), "on");
}

TEST_F(SlideMapTest, ARoadThatTakesNoTrapHidesTheButton) {
  open(onTheRoad());
  EXPECT_FALSE(nav().panel()->child("trap")->visible());
}

// ---- the colosseum

TEST(ColosseoChallengeListBadge, TheQuantityBadge) {
  // A quantity of -1 shows as a question mark and 3 as its digits, while the single card here gets
  // no badge.
  EXPECT_EQ(qwd::colosseoChallengeList::badgeText("card_sh", 1), "");
  EXPECT_EQ(qwd::colosseoChallengeList::badgeText("potion", -1), "?");
  EXPECT_EQ(qwd::colosseoChallengeList::badgeText("potion", 3), "3");
  qwd::ChallengeEntry card;
  card.item = "card";
  card.frameLabelOfIcon = "card_sh";
  // A card takes its icon from its own frame label. The label stays "card_sh" when the item
  // becomes a potion, so the second check shows that a potion goes by its item name instead.
  EXPECT_EQ(qwd::colosseoChallengeList::iconLabel(card), "card_sh");
  card.item = "potion";
  EXPECT_EQ(qwd::colosseoChallengeList::iconLabel(card), "potion");
}

class ColosseumTest : public SlideMapTest {
 protected:
  // Both places of A5 are cleared. A5_P4 puts the player at the colosseum itself and A5_P3 next to
  // it, which decides whether a challenge has to move him first.
  Record atTheColosseum(const std::string& placeSID, double stamina) {
    return Record{{"position", Record{{"areaSID", "A5"}, {"placeSID", placeSID}}},
                  {"stamina", stamina},
                  {"situation", situation({area("A5", true, {route("A5_R2", true)},
                                                {place("A5_P3", true), place("A5_P4", true)})})}};
  }
  void openList() {
    // Opens the list from the map's own button, not from the navigator's panel. A failed assertion
    // here leaves this helper but not the test that called it.
    tapOn(clip->child("colosseo"));
    ASSERT_TRUE(nav().colosseumList() && nav().colosseumList()->isOpen());
  }
};

TEST_F(ColosseumTest, TheListHoldsTodaysChallengesAndADeclinedOneLeavesNothingRecorded) {
  open(atTheColosseum("A5_P4", 50));
  ASSERT_TRUE(clip->child("colosseo")->visible());
  openList();
  // Rows and entries run in the same order, so row 0 is compared with entry 0.
  const auto entries = facade->getChallengeListArray();
  ASSERT_EQ(nav().colosseumList()->rows().size(), entries.size());
  ASSERT_FALSE(entries.empty());
  tapOn(nav().colosseumList()->rows()[0]);
  ASSERT_TRUE(box());
  EXPECT_EQ(boxText(), "「" + entries[0].title + "」に入りますか?\n消費スタミナ : " + Value(entries[0].st).toText());
  // The challenge is recorded as soon as its row is tapped, before the question is answered. That
  // is why saying no has to clear it again and put the boss index back to 0.
  EXPECT_EQ(qwd::TempStore::currentChallengeSID, entries[0].staticID);
  tapOn(box()->child("btn1"));
  EXPECT_FALSE(qwd::TempStore::currentChallengeSID) << "a declined challenge is not kept";
  EXPECT_EQ(qwd::TempStore::currentChallengeBossIndex, 0u);
}

TEST_F(ColosseumTest, TheColosseumPanelOpensTheListAfterTheCardBoxCheck) {
  Record changes = atTheColosseum("A5_P4", 50);
  changes.set("cardBoxMax", 100.0);
  open(changes);
  auto panel = nav().panel();
  // The colosseum has no cost of its own, as the stamina depends on the challenge chosen later.
  EXPECT_EQ(panel->childAs<platform::TextField>("st")->text(), "-");
  auto cicon = panel->childAs<platform::MovieClip>("cicon");
  EXPECT_TRUE(cicon->visible());
  qwd::TodayTimer today;
  today.nowTime();
  // Frames count from 1 and days from 0, so day 0 shows frame 1.
  EXPECT_EQ(cicon->currentFrame(), today.day + 1);
  tapOn(panel->child("btn"));
  ASSERT_TRUE(nav().colosseumList());
  EXPECT_TRUE(nav().colosseumList()->isOpen());
  EXPECT_FALSE(box()) << "no stamina gate before a challenge is chosen";
  tapOn(nav().colosseumList()->window()->child("clBtn"));
  EXPECT_FALSE(nav().colosseumList()->isOpen());
}

TEST_F(ColosseumTest, AFullCardBoxKeepsTheColosseumPanelClosed) {
  Record changes = atTheColosseum("A5_P4", 50);
  changes.set("cardBoxMax", 1.0);
  open(changes);
  tapOn(nav().panel()->child("btn"));
  // The list may not have been created at all, so a null pointer passes as closed.
  EXPECT_FALSE(nav().colosseumList() && nav().colosseumList()->isOpen());
  ASSERT_TRUE(box());
}

TEST_F(ColosseumTest, AtTheColosseumTheChallengeStartsWithoutAWarp) {
  open(atTheColosseum("A5_P4", 50));
  openList();
  tapOn(nav().colosseumList()->rows()[0]);
  tapOn(box()->child("btn0"));
  pumpUntilDone();
  ASSERT_TRUE(changedPage());
  EXPECT_EQ(callsOf("users/consumeStamina"), 1u);
  // A challenge begins at mission 0, whatever floor the player has reached elsewhere. Unlike a
  // quest from the road, which clears the challenge SID, this start keeps it.
  EXPECT_EQ(qwd::TempStore::mission_num, 0);
  EXPECT_TRUE(qwd::TempStore::currentChallengeSID) << "the chosen challenge stays for the run";
}

TEST_F(ColosseumTest, FromElsewhereThePlayerIsWarpedFirst) {
  open(atTheColosseum("A5_P3", 50));
  openList();
  tapOn(nav().colosseumList()->rows()[0]);
  tapOn(box()->child("btn0"));
  pumpUntilDone();
  ASSERT_TRUE(changedPage());
  std::vector<std::string> paths;
  // Other requests are left out so that the order of these two can be read directly. More saves
  // may follow when the page closes, so just the first two entries are checked: the move to the
  // colosseum, then the charge.
  for (const auto& c : server->calls())
    if (c.path == "story/setCurrentPosition" || c.path == "users/consumeStamina") paths.push_back(c.path);
  ASSERT_GE(paths.size(), 2u);
  EXPECT_EQ(paths[0], "story/setCurrentPosition");
  EXPECT_EQ(paths[1], "users/consumeStamina");
  EXPECT_EQ(qwd::Me::my->position().placeSID, "A5_P4");
}

TEST_F(ColosseumTest, ADaysTwoChallengesNeedNoScrollBar) {
  open(atTheColosseum("A5_P4", 50));
  openList();
  const qwd::scrollBar* scroll = nav().colosseumList()->scroll();
  ASSERT_TRUE(scroll);
  // Two rows of 70 and a margin of 5 make 145, far below the 700 that ten rows take, so there is
  // neither a thumb nor a visible bar.
  EXPECT_DOUBLE_EQ(scroll->contentHeight(), 2 * 70 + 5);
  EXPECT_FALSE(scroll->thumb());
  EXPECT_FALSE(nav().colosseumList()->window()->child("scBar")->visible());
}

TEST_F(ColosseumTest, ElevenChallengesShowTheScrollBarOverTenRowsAndTheListStaysPut) {
  // The list holds the challenges of the current weekday, so the rows are written for today and
  // the test does not depend on the day it runs.
  const std::string today = qwd::Utils::getWeekday().value_or("sun");
  std::string csv =
      "staticID,name,weekday,difficulty,staminaNeeded,attribute,partyOfEnemySIDAsBoss1,fortuneSIDForBoss1\n";
  // The rows share the enemy party and fortune of an existing challenge, so no further tables need
  // loading. Loading and building come before open(), because the list takes its entries from
  // these rows.
  for (int i = 0; i < 11; ++i)
    csv += "challenge-x-" + std::to_string(i) + ",腕試し" + std::to_string(i) + "," + today +
           ",1,5,fire,party-challenge-sun-1-boss1,fortune-challenge-sun-1-boss1\n";
  testsupport::loadCsv<qwd::Challenge>(csv);
  testsupport::buildAll<qwd::Challenge>();
  open(atTheColosseum("A5_P4", 50));
  openList();
  const auto& list = *nav().colosseumList();
  ASSERT_EQ(list.rows().size(), 11u);
  auto area = list.window()->childAs<platform::DisplayObjectContainer>("addArea");
  EXPECT_DOUBLE_EQ(area->child("base")->height(), 10 * 70) << "the base is sized for ten rows";
  ASSERT_TRUE(list.scroll());
  // Eleven rows make 775, more than the base's 700, so the thumb and the bar appear.
  EXPECT_DOUBLE_EQ(list.scroll()->contentHeight(), 11 * 70 + 5);
  EXPECT_TRUE(list.scroll()->thumb());
  EXPECT_TRUE(list.window()->child("scBar")->visible());
  // Presses on the fourth row and pulls upward by 130 and then 280. A list that followed the
  // pointer would have moved from y 0.
  const platform::Rect r = list.rows()[3]->getBounds(stage.get());
  driver.trace({{r.x + 100, r.y + 30}, {r.x + 100, r.y - 100}, {r.x + 100, r.y - 250}});
  driver.advance(1000);
  EXPECT_DOUBLE_EQ(area->y(), 0) << "the list is not dragged";
  // The eleventh row lies over the close button: the press goes to the button itself.
  platform::Event click(platform::PointerEvent::CLICK, true);
  list.window()->child("clBtn")->dispatchEvent(click);
  EXPECT_FALSE(nav().colosseumList()->isOpen());
  EXPECT_FALSE(nav().colosseumList()->scroll()) << "the scroll goes with the list";
}

// ---- the place menu

TEST_F(SlideMapTest, ThePlaceMenuOfTheShownPlaceTakesPressesAndGoesWithTheNavigator) {
  open(onTheRoad());
  // The road lists the entrance and the map.
  auto entrance = clip->childAs<platform::MovieClip>("under.btn0");
  auto map = clip->childAs<platform::MovieClip>("under.btn4");
  EXPECT_TRUE(entrance->visible());
  EXPECT_EQ(entrance->currentLabel(), "out");
  EXPECT_EQ(map->currentLabel(), "over") << "the map is the scene shown";
  // The positions checked in this test fit 200 plus 30 times the button's index: 200 for 0, 260
  // for 2 and 320 for 4. The road's two buttons therefore keep their places and leave gaps between
  // them.
  EXPECT_DOUBLE_EQ(entrance->x(), 200);
  EXPECT_DOUBLE_EQ(map->x(), 320);
  EXPECT_FALSE(clip->child("under.btn2")->visible());
  // Back to the village, which lists all five: its menu replaces the road's.
  tapOn(nav().prevButton());
  driver.advance(2000);
  auto town = clip->childAs<platform::MovieClip>("under.btn2");
  EXPECT_TRUE(town->visible());
  EXPECT_EQ(town->currentLabel(), "out") << "the village is cleared";
  EXPECT_DOUBLE_EQ(town->x(), 260);
  tapOn(town);
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::game_city)),
            shell.calls.end());
  // Hides the five buttons, which belong to the page's clip and would stay visible after the
  // navigator has gone.
  nav().deleteBar();
  for (int b = 0; b < 5; ++b) EXPECT_FALSE(clip->child("under.btn" + std::to_string(b))->visible()) << b;
}

// ---- the event and siege buttons

TEST(SlideMapEventButton, TheKindFollowsTheOpeningScenesObjectAndThePlace) {
  qwd::SceneEventObject movie;
  movie.type = "movie";
  movie.mc = "mov_departure";
  qwd::SceneEventObject noMovie;
  // Its clip name is left unset: a movie with nothing to play must block like a talk or a waiting
  // marker instead of offering an event.
  noMovie.type = "movie";
  qwd::SceneEventObject waiting;
  waiting.type = "nothingToDo";
  waiting.func = "addStoryMov";
  qwd::SceneEventObject talk;
  talk.type = "talk";
  using K = qwd::slideMap::EventKind;
  struct Case {
    const char* name;
    const qwd::SceneEventObject* object;
    const char* label;
    K kind;
  };
  // An opening scene decides the kind whatever the place is; the place's label matters when there
  // is no scene, and then just a city gives a siege.
  const Case cases[] = {
      {"a movie", &movie, "road", K::Event},          {"a movie at a town", &movie, "city", K::Event},
      {"a movie without a clip", &noMovie, "road", K::Blocked}, {"the waiting marker", &waiting, "city", K::Blocked},
      {"a talk", &talk, "dungeon", K::Blocked},        {"nothing at a town", nullptr, "city", K::Siege},
      {"nothing at a port", nullptr, "port", K::None},  {"nothing on a road", nullptr, "road", K::None},
  };
  for (const Case& c : cases) EXPECT_EQ(qwd::slideMap::eventKindOf(c.object, c.label), c.kind) << c.name;
}

class MapEventTest : public SlideMapTest {
 protected:
  std::string eventText() { return nav().eventButton()->childAs<platform::TextField>("btn.title")->text(); }
  // Frame 1 is the panel ready for a quest, frame 2 the panel held back by an event or a siege.
  int panelFrame() { return nav().panel()->childAs<platform::MovieClip>("btn")->currentFrame(); }
  bool called(const std::string& call) const {
    return std::find(shell.calls.begin(), shell.calls.end(), call) != shell.calls.end();
  }
  // Plays the event's movie to its end and waits for the map to be set
  // again, with a new navigator.
  bool playedThrough() {
    // The navigator is fetched anew on every poll because the map replaces it. The played mark
    // alone is not enough: the old navigator may still be there, torn down or holding its movie.
    return loop.runUntil(
        [&] {
          driver.advance(50);
          const qwd::slideMap* now = page->navigator();
          return qwd::Me::my->hasEventPlayed("A1_P2_departure") && now && !now->torn() && !now->storyMovie();
        },
        60000);
  }
};

TEST_F(MapEventTest, TheRoadsStoryEventPlaysOnTheMapAndIsFinishedWithTheServer) {
  // The empty story events leave the departure movie unseen, unlike the default of onTheRoad().
  open(onTheRoad({}, 100, Record{}));
  ASSERT_TRUE(nav().eventButton());
  EXPECT_EQ(nav().eventKind(), qwd::slideMap::EventKind::Event);
  EXPECT_EQ(eventText(), "イベント");
  EXPECT_EQ(nav().eventButton()->childAs<platform::MovieClip>("title")->currentLabel(), "event");
  EXPECT_EQ(panelFrame(), 2) << "the panel waits for the event";
  // A held panel starts no quest; its press says what must come first.
  tapOn(nav().panel()->child("btn"));
  ASSERT_TRUE(box());
  EXPECT_EQ(boxText(), "先に「イベント」ボタンからイベントを見てください。");
  EXPECT_FALSE(box()->findChild("btn0") && box()->child("btn0")->visible());
  // This dialog has no buttons to answer with, so a tap on its text box closes it.
  tapOn(box()->child("tbox"));
  EXPECT_FALSE(box());
  EXPECT_FALSE(changedPage());
  EXPECT_EQ(callsOf("users/consumeStamina"), 0u);

  tapOn(nav().eventButton()->child("btn"));
  ASSERT_TRUE(box());
  EXPECT_EQ(boxText(), "イベントを開始しますか？");
  tapOn(box()->child("btn1"));
  EXPECT_FALSE(box());
  tapOn(nav().eventButton()->child("btn"));
  ASSERT_TRUE(box()) << "saying no gives the button back";
  tapOn(box()->child("btn0"));
  ASSERT_TRUE(nav().storyMovie());
  EXPECT_EQ(nav().storyMovie()->parent(), clip.get());
  EXPECT_TRUE(called("outUpMenu"));
  EXPECT_TRUE(called("outUnderMenuWidthStopSound"));
  EXPECT_TRUE(called("itemBoxClose"));

  ASSERT_TRUE(playedThrough());
  EXPECT_EQ(callsOf("story/finishEvent"), 1u);
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed("A1_P2_departure"));
  EXPECT_TRUE(called("inUnderMenuWithSoundReset"));
  EXPECT_TRUE(called("itemBoxOpen"));
  // The map is set again by now, but its buttons need time to settle before their absence can be
  // checked.
  driver.advance(3000);
  EXPECT_FALSE(nav().eventButton()) << "the event is done";
  EXPECT_EQ(panelFrame(), 1);
  // The movie was a child of the page's clip, so one that was not removed would still lie over the
  // new map.
  for (const auto& c : clip->children()) EXPECT_FALSE(c->symbol() && c->symbol()->name == "mov_departure");
}

TEST_F(MapEventTest, AFailedFinishShowsTheRetryDialogAndTheMovieStaysUntilItSucceeds) {
  open(onTheRoad({}, 100, Record{}));
  server->faults().set(FaultSwitch::Kind::Empty5xx, "story/finishEvent", 1);
  tapOn(nav().eventButton()->child("btn"));
  tapOn(box()->child("btn0"));
  // The finish request goes out when the movie ends, so this waits through the whole movie until
  // the retry dialog shows.
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(50); return called("loadingOut"); }, 60000));
  EXPECT_TRUE(nav().storyMovie());
  EXPECT_FALSE(qwd::Me::my->hasEventPlayed("A1_P2_departure"));
  ASSERT_TRUE(shell.tapRetry());
  ASSERT_TRUE(playedThrough());
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed("A1_P2_departure"));
}

TEST_F(MapEventTest, AnUnclearedTownOffersTheSiegeAndAPortNothing) {
  // Shared by both halves of the test: the town A1_P5 and the port A1_P6 are both uncleared, so
  // the kind of place alone makes the difference. The departure counts as seen, so no story event
  // takes the button.
  const Value a1 = area("A1", true, {route("A1_R1", true), route("A1_R2", true), route("A1_R3", true)},
                        {place("A1_P1", true), place("A1_P2", true), place("A1_P3", true), place("A1_P4", true),
                         place("A1_P5", false), place("A1_P6", false)});
  open(Record{{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P5"}}},
              {"situation", situation({a1}, departed())}});
  ASSERT_TRUE(nav().eventButton());
  EXPECT_EQ(eventText(), "攻城戦");
  EXPECT_EQ(nav().eventButton()->childAs<platform::MovieClip>("title")->currentLabel(), "attack");
  EXPECT_EQ(panelFrame(), 2);
  tapOn(nav().eventButton()->child("btn"));
  ASSERT_TRUE(box());
  EXPECT_EQ(boxText(), "攻城戦を開始しますか？");
  tapOn(box()->child("btn1"));
  tapOn(nav().eventButton()->child("btn"));
  ASSERT_TRUE(box()) << "saying no gives the button back";
  tapOn(box()->child("btn0"));
  EXPECT_TRUE(called(testsupport::pageChange(qwd::Pages::game_siege)));
  EXPECT_TRUE(called("outUnderMenuWidthStopSound"));
  // The castle of the place whose button was pressed.
  const auto row = qwd::Castle::find([](const qwd::Castle& c) { return c.placeSID == "A1_P5"; });
  ASSERT_TRUE(row && qwd::TempStore::castle_attack_data);
  EXPECT_EQ(qwd::TempStore::castle_attack_data->staticID, row->staticID.str());
  EXPECT_EQ(qwd::TempStore::castle_attack_data->staticID, "castle-A1_P5");

  // The town's page is closed and its recorded calls are dropped before the port is opened as a
  // new page.
  closePage();
  shell.calls.clear();
  open(Record{{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P6"}}},
              {"situation", situation({a1}, departed())}});
  EXPECT_FALSE(nav().eventButton()) << "a port is never besieged";
  EXPECT_EQ(panelFrame(), 1);
  EXPECT_FALSE(nav().areaLinkButton()) << "an uncleared port offers no link";
}

TEST_F(MapEventTest, AQuestHeldByEventsElsewhereSaysThoseComeFirst) {
  // The gate's trial is opened but waits for the gate to be cleared: the
  // opening scene only waits, and the dungeon's quest is held.
  const Value a3 = area("A3", true, {route("A3_R1", true), route("A3_R2", true)},
                        {place("A3_P1", true), place("A3_P2", true), place("A3_P3", true), place("A3_P4", false)});
  // The trial is listed with false, opened but not played, and A3_P4 itself is uncleared, so the
  // scene cannot start yet.
  open(Record{{"position", Record{{"areaSID", "A3"}, {"placeSID", "A3_P4"}}},
              {"situation", situation({a3}, Record{{"A3_P4_gatehell_animation", false}})}});
  ASSERT_TRUE(nav().eventButton());
  EXPECT_EQ(nav().eventKind(), qwd::slideMap::EventKind::Blocked);
  EXPECT_EQ(eventText(), "進行不可");
  EXPECT_EQ(panelFrame(), 2);
  tapOn(nav().eventButton()->child("btn"));
  EXPECT_FALSE(box()) << "the label takes no press";
  tapOn(nav().panel()->child("btn"));
  ASSERT_TRUE(box());
  // The text differs from the one shown when an event can be started here, since the label on this
  // place takes no press and the player has to go elsewhere.
  EXPECT_EQ(boxText(), qwd::slideMap::WAITING_FIRST);
  tapOn(box()->child("tbox"));
  EXPECT_FALSE(box());
  EXPECT_FALSE(changedPage());
}

TEST_F(MapEventTest, ANameOutsideTheFixedTableRunsNothing) {
  open(onTheRoad());
  // deleteBar is a real method of the navigator, yet its name must be refused: names are matched
  // against a fixed table, not against what the class can do. That torn() stays false shows it did
  // not run.
  EXPECT_FALSE(nav().runOperation("deleteBar"));
  EXPECT_FALSE(nav().runOperation(""));
  EXPECT_FALSE(nav().torn());
  EXPECT_TRUE(nav().runOperation("addStoryMov")) << "the one name master data gives";
  EXPECT_FALSE(called("outUpMenu")) << "without a movie it does nothing";
}

}  // namespace
