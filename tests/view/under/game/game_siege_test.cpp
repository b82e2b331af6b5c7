#include "view/under/game/game_siege.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "DevServer.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/io/RESTClientDummy.h"
#include "models/statics/SignedInPlayer.h"
#include "platform/display/Symbol.h"
#include "support/DisplaySearch.h"
#include "support/LayoutCheck.h"
#include "utils/siegeStart.h"
#include "view/under/game/PageFixture.h"

namespace testgame {
namespace {

using platform::Record;
using platform::Value;
using qwd::game_siege;

// The siege deck on a bare stage. Offline, the players it meets come from a
// local list written for the test: friends of the signed-in player "alice"
// and non-player characters for the fill.
class SiegeDeckTest : public PageFixture {
 protected:
  void TearDown() override {
    qwd::RESTClientDummy::resetClassState();
    PageFixture::TearDown();
  }

  // Alice signed in offline with `friends` as her friends (all level 1) and
  // `npcs` other players, on a siege of the castle of A1_P1.
  void offline(size_t friends, size_t npcs, double stamina = 30, double stones = 0, double cardBoxMax = 100) {
    Value::List users, names;
    for (size_t i = 0; i < friends; ++i) {
      const std::string name = "friend" + std::to_string(i);
      users.emplace_back(testplayers::playerRecord(name));
      names.emplace_back(Record{{"username", name}, {"hasBeenReadBool", 1.0}, {"isFav", 0.0}});
    }
    for (size_t i = 0; i < npcs; ++i) {
      Record npc = testplayers::playerRecord("npc" + std::to_string(i));
      npc.set("isNpcBool", 1.0);
      users.emplace_back(npc);
    }
    signInOffline(Record{{"friends", Value(names)}, {"cardBoxMax", cardBoxMax}});
    qwd::Me::my->stamina = stamina;
    qwd::Me::my->creditsFree = stones;
    qwd::RESTClientDummy::cacheDir = localDir.path();
    const auto folder = localDir.path() / qwd::RESTClientDummy::basePath / qwd::RESTClientDummy::UTF8_FOLDER;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "users.json") << Value(users).toJson();
    siegeOf("A1_P1");
  }
  // The siege of the castle of `town`, set out as the pages that open the
  // deck set it out.
  void siegeOf(const std::string& town) { qwd::siegeStart::setCastle(facade->getThePlaceObject(town)); }

  // Opens the deck and waits for its set-up (the slots and, in fill mode,
  // the offer).
  game_siege& openDeck() {
    game_siege& deck = open<game_siege>("gameSiegePage");
    EXPECT_TRUE(until([&] { return deck.slotClip(0) != nullptr; })) << "the deck sets up";
    driver.advance(1100);  // the comment panel and the map fade have ended
    return deck;
  }
  void tapNamed(const std::string& name) { tapOn(testsupport::findVisibleNamed(*stage, name)); }
  void yes() { tapDialog(*clip, "btn0"); }
  void no() { tapDialog(*clip, "btn1"); }
  bool dialogShows(const std::string& text) {
    auto box = dialogBox(*clip);
    return box && shows(*box, text);
  }
  // Taps slot i, waits for the list, chooses candidate k.
  void place(game_siege& deck, int slot, size_t k) {
    tapOn(deck.slotClip(slot));
    ASSERT_TRUE(deck.listOpen());
    driver.advance(1100);
    tapOn(deck.candidatePicture(k));
    tapNamed("btn");
    driver.advance(1100);
    ASSERT_FALSE(deck.listOpen());
  }
  std::vector<std::string> placedNames(const game_siege& deck) {
    std::vector<std::string> out;
    for (const auto& p : deck.placed()) out.push_back(p ? p->user.username : "");
    return out;
  }
  size_t pageChanges(qwd::PageAddress to) {
    return static_cast<size_t>(std::count(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(to)));
  }

  testsupport::TempDir localDir;
};

TEST_F(SiegeDeckTest, ManualModePagesTheFriendsPlacesEachOnceAndHandsTheFivePartiesOver) {
  offline(6, 0);
  game_siege& deck = openDeck();
  EXPECT_FALSE(deck.autoFlag());
  EXPECT_TRUE(shows(*clip, "ダズィー見張り砦"));
  EXPECT_TRUE(shows(*clip, game_siege::TITLE));
  EXPECT_EQ(placedNames(deck), (std::vector<std::string>{"alice", "", "", "", ""}));
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "siege deck"));

  // Six candidates: two pages, the next button only on the first.
  tapOn(deck.slotClip(1));
  ASSERT_TRUE(deck.listOpen());
  EXPECT_EQ(deck.friendList().size(), 6u);
  driver.advance(1100);
  auto next = testsupport::findNamed(*clip, "nextSBtn"), prev = testsupport::findNamed(*clip, "prevSBtn");
  EXPECT_TRUE(next->visible());
  EXPECT_FALSE(prev->visible());
  tapOn(next);
  driver.advance(1100);
  EXPECT_EQ(deck.listPage(), 1);
  EXPECT_FALSE(next->visible());
  EXPECT_TRUE(prev->visible());
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "siege deck candidates"));
  tapOn(deck.candidatePicture(5));
  EXPECT_TRUE(shows(*testsupport::findNamed(*clip, "detail"), "<b>friend5</b>"));
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "siege deck detail"));
  tapNamed("btn");
  driver.advance(1100);
  EXPECT_EQ(placedNames(deck)[1], "friend5");
  EXPECT_TRUE(shows(*clip, "総攻撃力"));

  // A placed friend is dimmed and takes no tap in the next list.
  tapOn(deck.slotClip(2));
  driver.advance(1100);
  EXPECT_EQ(deck.candidatePicture(5)->alpha(), 0.5);
  EXPECT_FALSE(deck.candidatePicture(5)->mouseEnabled());
  tapOn(deck.candidatePicture(0));
  tapNamed("btn");
  driver.advance(1100);

  // Tapping a filled slot takes its occupant out before the list opens.
  tapOn(deck.slotClip(1));
  EXPECT_EQ(placedNames(deck)[1], "");
  driver.advance(1100);
  EXPECT_EQ(deck.candidatePicture(5)->alpha(), 1);
  tapOn(deck.candidatePicture(1));
  tapNamed("btn");
  driver.advance(1100);
  ASSERT_NO_FATAL_FAILURE(place(deck, 3, 2));
  EXPECT_FALSE(dialogShows("攻城戦に参加しますか"));
  ASSERT_NO_FATAL_FAILURE(place(deck, 4, 3));
  EXPECT_EQ(placedNames(deck), (std::vector<std::string>{"alice", "friend1", "friend0", "friend2", "friend3"}));
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "siege deck start question"));

  // All five placed: the stamina question, then the battle.
  ASSERT_TRUE(dialogShows("攻城戦に参加しますか")) << "the start check";
  EXPECT_TRUE(dialogShows("5"));
  const double stamina = qwd::Me::my->stamina;
  yes();
  ASSERT_TRUE(until([&] { return pageChanges(qwd::Pages::game_siege_battle) == 1; }));
  EXPECT_EQ(qwd::Me::my->stamina, stamina - 5);
  ASSERT_EQ(qwd::TempStore::friendsSelected.size(), 5u);
  EXPECT_EQ(qwd::TempStore::friendsSelected[0].user.username, "alice");
  EXPECT_EQ(qwd::TempStore::friendsSelected[4].user.username, "friend3");
  // The menus stay out on the way to the battle.
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "inUpMenu"), 0);
}

// The manual list pages by moving its strip 500 px a page, up to the last
// page ceil((n − 1) / 5), and every candidate wholly in the window shows
// wherever the strip stands (one cut at the edge waits for its page): with
// 5 or 10 candidates the last page shows the last one, and the second page
// of 10 still shows candidate 4 at its left edge.
struct PagingCase {
  size_t candidates;
  int lastPage;
  std::vector<size_t> whollyShownOnLastPage;
};
class SiegeDeckPagingTest : public SiegeDeckTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(SiegeDeckPagingTest, TheStripMovesFiveHundredPixelsAPageUpToTheLastPage) {
  const PagingCase& c = GetParam();
  offline(c.candidates, 0);
  game_siege& deck = openDeck();
  tapOn(deck.slotClip(1));
  ASSERT_TRUE(deck.listOpen());
  driver.advance(1100);
  auto next = testsupport::findNamed(*clip, "nextSBtn"), prev = testsupport::findNamed(*clip, "prevSBtn");
  for (int page = 0;; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(deck.listPage(), page);
    EXPECT_DOUBLE_EQ(deck.candidatePicture(0)->parent()->x(), -500.0 * page);
    EXPECT_EQ(next->visible(), page < c.lastPage);
    EXPECT_EQ(prev->visible(), page > 0);
    for (size_t k = 0; k < c.candidates; ++k) {
      const auto box = deck.candidatePicture(k)->getBounds(stage.get());
      EXPECT_EQ(deck.candidatePicture(k)->visible(), box.x >= 0 && box.x + box.width <= 640) << k;
    }
    if (page == c.lastPage) break;
    ASSERT_LE(page, 3) << "the next button leads on for ever";
    tapOn(next);
    driver.advance(1100);
  }
  std::vector<size_t> shown;
  for (size_t k = 0; k < c.candidates; ++k)
    if (deck.candidatePicture(k)->visible()) shown.push_back(k);
  EXPECT_EQ(shown, c.whollyShownOnLastPage);
  tapOn(prev);
  driver.advance(1100);
  EXPECT_EQ(deck.listPage(), c.lastPage - 1);
  EXPECT_DOUBLE_EQ(deck.candidatePicture(0)->parent()->x(), -500.0 * (c.lastPage - 1));
}

INSTANTIATE_TEST_SUITE_P(Candidates, SiegeDeckPagingTest,
                         ::testing::Values(PagingCase{5, 1, {4}}, PagingCase{6, 1, {4, 5}},
                                           PagingCase{10, 2, {9}}, PagingCase{11, 2, {9, 10}}),
                         [](const auto& info) { return std::to_string(info.param.candidates); });

TEST_F(SiegeDeckTest, ResetEmptiesTheReinforcementsAndRefusingTheQuestionShowsTheStartFlag) {
  offline(4, 0);
  game_siege& deck = openDeck();
  for (int s = 1; s <= 4; ++s) ASSERT_NO_FATAL_FAILURE(place(deck, s, static_cast<size_t>(s - 1)));
  ASSERT_TRUE(dialogShows("攻城戦に参加しますか"));
  no();
  ASSERT_TRUE(deck.startFlagShown());
  tapNamed("startFlag");
  ASSERT_TRUE(dialogShows("攻城戦に参加しますか")) << "the flag runs the check again";
  no();
  tapNamed("resetBtn");
  EXPECT_EQ(placedNames(deck), (std::vector<std::string>{"alice", "", "", "", ""}));
  EXPECT_FALSE(deck.startFlagShown());
  EXPECT_FALSE(shows(*clip, "総攻撃力"));
}

TEST_F(SiegeDeckTest, FillModeDrawsOthersAndAReshuffleDrawsAgainFromTheSameList) {
  offline(1, 8);
  game_siege& deck = openDeck();
  deck.seedDraws(4);
  ASSERT_TRUE(deck.autoFlag());
  ASSERT_TRUE(dialogShows("他ユーザー(NPC含む)"));
  yes();
  ASSERT_TRUE(until([&] { return dialogShows(game_siege::FILL_CONFIRM); }));
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& p : deck.friendList()) out.push_back(p.user.username);
    return out;
  };
  const auto first = names();
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "siege deck fill"));
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0], "friend0") << "the friends lead the fill list";
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 4u);

  // A tap on a drawn entry shows its details; the panel closes again.
  tapOn(deck.candidatePicture(2));
  EXPECT_TRUE(shows(*testsupport::findNamed(*clip, "detail"), first[2]));
  tapNamed("closeBtn");
  EXPECT_FALSE(testsupport::findNamed(*clip, "detail"));

  no();  // the reshuffle
  ASSERT_TRUE(until([&] { return dialogShows(game_siege::FILL_CONFIRM) && names() != first; }));
  const auto second = names();
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[0], "friend0");
  for (const auto& n : second) EXPECT_NE(n, "alice");
  EXPECT_EQ(std::set<std::string>(second.begin(), second.end()).size(), 4u);

  yes();
  EXPECT_EQ(placedNames(deck), (std::vector<std::string>{"alice", second[0], second[1], second[2], second[3]}));
  ASSERT_TRUE(dialogShows("攻城戦に参加しますか"));
  no();  // in fill mode: a new fill
  ASSERT_TRUE(until([&] { return dialogShows(game_siege::FILL_CONFIRM); }));
  EXPECT_EQ(placedNames(deck)[1], "");
}

TEST_F(SiegeDeckTest, TooFewOtherPlayersLeaveSlotsEmptyAndNoStart) {
  offline(0, 2);
  game_siege& deck = openDeck();
  yes();
  ASSERT_TRUE(until([&] { return dialogShows(game_siege::FILL_CONFIRM); }));
  EXPECT_EQ(deck.friendList().size(), 2u);
  yes();
  EXPECT_EQ(placedNames(deck)[3], "");
  EXPECT_FALSE(dialogShows("攻城戦に参加しますか"));
  EXPECT_FALSE(deck.startFlagShown());
}

TEST_F(SiegeDeckTest, SayingNoToTheFillOfferLeavesForTheEntranceWithTheMenus) {
  offline(0, 4);
  openDeck();
  no();
  EXPECT_EQ(pageChanges(qwd::Pages::my_game), 1u);
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "inUpMenu"), 1);
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "inUnderMenuWithSoundReset"), 1);
}

// Each branch of the start check, from a deck whose five places are filled
// (a castle of cost 5): the dialog it opens, read as the player sees it,
// and what its answer does.
TEST_F(SiegeDeckTest, TheStartCheckBranchesOnCardBoxStaminaAndStones) {
  enum class Answer { Start, Refill, ToTheEntrance, EnlargeTheBox };
  struct Case {
    const char* name;
    double stamina, stones, cardBoxMax;
    const char* text;   // the dialog's text, line breaks as shown
    int buttons;        // none: a tap anywhere answers
    const char* cover;  // the symbol of the cover under it
    bool big;           // the big dialog (else the size its text takes)
    Answer answer;      // what the first button (or the tap) does
  };
  const Case cases[] = {
      {"stamina equal to the cost is enough", 5, 0, 100,
       "援軍すべての配置が完了しました。攻城戦に参加しますか?\n消費スタミナ :5", 2, "blockLayer2", false, Answer::Start},
      {"short with stones: the refill offer", 4, 2, 100,
       "スタミナが足りません。\n魔石を消費してスタミナを\n回復しますか?\n所持している魔石数:2\n消費スタミナ : 5", 2,
       "blockLayer", true, Answer::Refill},
      {"short without stones: back to the entrance", 4, 0, 100, "スタミナが足りません。入口に戻ります。\n消費スタミナ : 5",
       0, "blockLayer", false, Answer::ToTheEntrance},
      {"a card box over its limit", 30, 0, 1,
       "部隊の最大所持数を越えております。部隊を拡張するか、契約解除等を行って再度訪れてください", 3, "blockLayer", true,
       Answer::EnlargeTheBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offline(4, 0, c.stamina, c.stones, c.cardBoxMax);
    game_siege& deck = openDeck();
    for (int s = 1; s <= 4; ++s) ASSERT_NO_FATAL_FAILURE(place(deck, s, static_cast<size_t>(s - 1)));
    auto box = dialogBox(*clip);
    ASSERT_TRUE(box) << "the check opens a dialog on the deck";
    EXPECT_TRUE(shows(*box, c.text));
    for (int b = 0; b < 3; ++b) EXPECT_EQ(box->findChild("btn" + std::to_string(b)) != nullptr, b < c.buttons) << b;
    const auto symbolOf = [](const platform::DisplayObject& o) { return o.symbol() ? o.symbol()->name : ""; };
    const platform::DisplayObjectContainer& layer = *box->parent();
    const size_t at = layer.getChildIndex(*box);
    ASSERT_GT(at, 0u);
    EXPECT_EQ(symbolOf(*layer.getChildAt(at - 1)), c.cover) << "the cover right under the dialog";
    const std::string boxSymbol = symbolOf(*box);
    EXPECT_EQ(boxSymbol.ends_with("Big"), c.big) << boxSymbol;
    switch (c.answer) {
      case Answer::Start:
        yes();
        EXPECT_EQ(qwd::Me::my->stamina, 0) << "the cost is spent";
        EXPECT_EQ(pageChanges(qwd::Pages::game_siege_battle), 1u);
        break;
      case Answer::Refill: {
        // The refill is waited for before the flag shows.
        platform::Deferred<void> refill;
        shell.stoneResult = refill.promise();
        yes();
        EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "stoneUsed"), 1);
        driver.advance(100);
        EXPECT_FALSE(deck.startFlagShown());
        refill.resolve();
        ASSERT_TRUE(until([&] { return deck.startFlagShown(); }));
        EXPECT_EQ(pageChanges(qwd::Pages::game_siege_battle), 0u);
        break;
      }
      case Answer::ToTheEntrance:
        driver.tapAt(320, 480);
        EXPECT_EQ(pageChanges(qwd::Pages::my_game), 1u);
        EXPECT_EQ(qwd::Me::my->stamina, 4);
        break;
      case Answer::EnlargeTheBox:
        yes();
        EXPECT_EQ(pageChanges(qwd::Pages::box_upgrade), 1u);
        EXPECT_EQ(pageChanges(qwd::Pages::game_siege_battle), 0u);
        EXPECT_EQ(qwd::Me::my->stamina, 30) << "nothing is spent";
        break;
    }
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
    shell.calls.clear();
    qwd::TempStore::resetClassState();
  }
}

// Against the stand-in: a lost reply to the stamina payment shows the
// connection error and leaves the start flag; the start from the flag
// repeats the request, which the stand-in answers with its first reply.
class SiegeDeckOnServerTest : public SiegeDeckTest {};

TEST_F(SiegeDeckOnServerTest, TheStaminaIsSpentOnceAlsoWhenTheFirstReplyIsLost) {
  ASSERT_NO_FATAL_FAILURE(signUpOnServer());
  siegeOf("A1_P1");
  game_siege& deck = openDeck();
  ASSERT_TRUE(deck.autoFlag()) << "a new account has no friends";
  yes();
  ASSERT_TRUE(until([&] { return dialogShows(game_siege::FILL_CONFIRM); }, 20000));
  yes();
  ASSERT_TRUE(dialogShows("攻城戦に参加しますか"));
  const double before = qwd::Me::my->stamina;
  newCalls();
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "users/consumeStamina", 1);
  yes();
  ASSERT_TRUE(until([&] { return std::count(shell.calls.begin(), shell.calls.end(), "loadingOut") == 1; }, 40000));
  EXPECT_EQ(pageChanges(qwd::Pages::game_siege_battle), 0u);
  ASSERT_TRUE(deck.startFlagShown()) << "the start stays reachable";
  tapNamed("startFlag");
  ASSERT_TRUE(dialogShows("攻城戦に参加しますか"));
  yes();
  ASSERT_TRUE(until([&] { return pageChanges(qwd::Pages::game_siege_battle) == 1; }, 20000));
  EXPECT_EQ(qwd::Me::my->stamina, before - 5);
  std::vector<std::string> outcomes;
  for (const auto& c : newCalls())
    if (c.path == "users/consumeStamina") outcomes.push_back(c.outcome);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1], "replayed");
  EXPECT_EQ(qwd::TempStore::friendsSelected.size(), 5u);
}

}  // namespace
}  // namespace testgame
