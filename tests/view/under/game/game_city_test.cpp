// The city gate: the daily gift and the daily soldier are taken once, behind
// the block layer, with the reward drop; a lost reply is retried with the
// same request and grants nothing twice; a full card box turns the soldier
// away.
#include "view/under/game/game_city.h"

#include <gtest/gtest.h>

#include "PageFixture.h"
#include "models/RewardJournal.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/Item.h"
#include "models/statics/Present.h"
#include "utils/memberChecker.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/storyCheck.h"

namespace {

using devserver::FaultSwitch;
using qwd::game_city;
using qwd::storyCheck;

// The usual run opens the page, taps the talker, lets the dialog's text type out, taps the dialog
// away and waits for blocked() to fall, which marks the end of the reward. The events already
// played decide who waits: with none marked it is the gift's giver, with the gift marked the
// soldier, with both marked nobody.
class CityTest : public testgame::PageFixture {
 protected:
  // No task is due: the rewards end without task sheets.
  void SetUp() override {
    PageFixture::SetUp();
    // A test that wants a task calls useTasks again before it signs in.
    useTasks({});
  }
  game_city& openCity() {
    auto& p = open<game_city>("gameCityPage");
    // EXPECT and not ASSERT: a fatal assertion returns void, which a function returning a
    // reference can't do.
    EXPECT_TRUE(until([&] { return p.events()->talker() != nullptr; }, 30000)) << "nobody waits at the gate";
    return p;
  }
  // Today's outcome of the daily soldier made the normal soldier.
  void soldierToday() {
    // The stored outcome goes first, so that soldierOfToday settles the day anew instead of
    // finding an earlier one. Call this after the sign-in and before the page opens.
    qwd::LocalKVS::remove(storyCheck::KEY_SOLDIER_OF_DAY);
    storyCheck(facade.get(), nullptr).soldierOfToday(100, 0);
  }
  // The player's record for an offline sign-in with the gift already taken. The tests on the
  // server reach the same state through markEventsPlayed.
  static platform::Record giftTaken() {
    return {{"situation", platform::Record{{"storyEvents", platform::Record{{storyCheck::ID_UNCLE_AND_LADY, true}}}}}};
  }
  void tapTalker(game_city& p) {
    tapOn(p.events()->talker());
    driver.advance(100);
  }
  // Taps the open dialog (no buttons) once its text has been typed.
  void tapThrough() {
    driver.advance(3000);
    auto box = dialogBox(*clip);
    // A fatal failure here leaves just this helper; the calling test runs on.
    ASSERT_TRUE(box) << "no dialog open";
    tapOn(box);
    driver.advance(100);
  }
  size_t owned() const { return qwd::Me::my->cardsOwned().array().size(); }
  size_t replayed(const std::string& path) {
    size_t n = 0;
    for (const auto& c : server->calls()) n += c.path == path && c.outcome == "replayed";
    return n;
  }
};

TEST_F(CityTest, TheGiftIsTakenOnceAndTheGateStaysEmpty) {
  signInOffline();
  // Read before the page opens, so the expected kind and quantity don't come from the page under
  // test.
  const auto present = qwd::Present::getTodays();
  ASSERT_TRUE(present && present->item.row());
  const std::string kind = present->item.row()->itemTypeSID.str();
  const double before = qwd::Me::my->getQuantityByItemType(kind);
  auto& p = openCity();
  EXPECT_EQ(p.events()->object()->type, "item");
  EXPECT_TRUE(shows(*clip, game_city::TITLE_SUFFIX));
  tapTalker(p);
  // The talker is unbound by the first tap, before the dialog is answered, so a second tap can't
  // start the gift again.
  EXPECT_FALSE(p.events()->talkerBound());
  tapThrough();
  EXPECT_TRUE(p.blocked());
  ASSERT_TRUE(until([&] { return !p.blocked(); }, 30000));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType(kind), before + present->item.row()->quantity);
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed(storyCheck::ID_UNCLE_AND_LADY));
  // talker() still returns the object after the gift; that it has left the stage shows in its
  // missing parent.
  EXPECT_FALSE(p.events()->talker()->parent()) << "the giver leaves the gate";
  EXPECT_TRUE(shows(*p.events()->commentArea(), game_city::GOT_ITEM));
}

TEST_F(CityTest, ALostGiftReplyIsRetriedExactlyAndGivesOnce) {
  signUpOnServer();
  const auto present = qwd::Present::getTodays();
  ASSERT_TRUE(present && present->item.row());
  const std::string kind = present->item.row()->itemTypeSID.str();
  const double before = qwd::Me::my->getQuantityByItemType(kind);
  auto& p = openCity();
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "item/acquire_stuffs", 1);
  tapTalker(p);
  tapThrough();
  // "loadingOut" as the latest shell call shows that the client has stopped waiting for the reply;
  // the retry can be tapped from then on.
  ASSERT_TRUE(until([&] { return !shell.calls.empty() && shell.calls.back() == "loadingOut"; }, 60000));
  EXPECT_TRUE(p.blocked()) << "the block layer stays up until the gift is taken";
  shell.tapRetry();
  ASSERT_TRUE(until([&] { return !p.blocked(); }, 60000));
  // The model gains the quantity once although the request went out twice: the first call booked
  // it, and the repeat brought the reply that was lost.
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType(kind), before + present->item.row()->quantity);
  EXPECT_EQ(callsTo("story/markEventPlayed"), 1u) << "the step done is not repeated";
  EXPECT_EQ(callsTo("item/acquire_stuffs"), 2u);
  EXPECT_EQ(replayed("item/acquire_stuffs"), 1u) << "the retry repeats its request exactly";
}

TEST_F(CityTest, LeavingWithTheGiftsTaskSheetOpenTakesTheSheetAwayAndKeepsTheTaskPaid) {
  useTasks({{{"staticID", "talk"}, {"name", "門の挨拶"}, {"logicToJudge", "communication"},
             {"itemSIDAsIncentive", "potion-3"}}});
  signInOffline();
  const auto present = qwd::Present::getTodays();
  ASSERT_TRUE(present && present->item.row());
  // The task pays 3 potions and today's gift may be potions too. Holding 2, a gift of 1 potion
  // makes 2 + 3 + 1 = 6 the expected number; a gift of another kind leaves it at 5.
  const bool giftIsPotion = present->item.row()->itemTypeSID.str() == "potion";
  const double potions = qwd::Me::my->getQuantityByItemType("potion") + 3 +
                         (giftIsPotion ? present->item.row()->quantity : 0);
  auto& p = openCity();
  tapTalker(p);
  tapThrough();
  // Looks the sheet up afresh at each call, so no pointer kept by the test hides that it has gone.
  auto sheet = [&] { return named(*shell.menu, "strategyTaskMc"); };
  ASSERT_TRUE(until([&] { return sheet() != nullptr; }, 60000)) << "the gift's task shows its sheet";
  // A weak pointer, since a shared one would keep the sheet alive and expired() could never become
  // true.
  std::weak_ptr<platform::DisplayObject> shown = sheet();

  // The shell's page change.
  page->endVisit();
  page->closeContents();
  // Drops the fixture's hold on the page; p must not be used after this.
  page.reset();
  // Gives timers left over from the page the time to fire, so a sheet put up late would be found
  // too.
  driver.advance(5000);
  EXPECT_FALSE(sheet()) << "the sheet went with the page";
  EXPECT_TRUE(shown.expired()) << "nothing holds the sheet any more";
  EXPECT_TRUE(qwd::Me::my->hasTaskPaid("talk"));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions) << "the task's reward, once";
}

TEST_F(CityTest, ALostSoldierReplyIsRetriedExactlyAndBringsOneCard) {
  signUpOnServer();
  // The gift comes before the soldier at the gate, so it has to be marked on the server before the
  // page opens.
  auto marked = qwd::Me::my->markEventsPlayed({storyCheck::ID_UNCLE_AND_LADY});
  ASSERT_TRUE(settle(marked));
  soldierToday();
  const size_t before = owned();
  auto& p = openCity();
  ASSERT_EQ(p.events()->object()->staticID, storyCheck::ID_SOLDIER_NORMAL);
  // The mark of the soldier's event goes through; it is the card's grant that is booked without
  // its reply reaching the client.
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "card/makeOwned", 1);
  tapTalker(p);
  tapThrough();
  ASSERT_TRUE(until([&] { return !shell.calls.empty() && shell.calls.back() == "loadingOut"; }, 60000));
  shell.tapRetry();
  ASSERT_TRUE(until([&] { return !p.blocked(); }, 60000));
  EXPECT_EQ(owned(), before + 1);
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed(storyCheck::ID_SOLDIERS));
  EXPECT_EQ(replayed("card/makeOwned"), 1u);
  EXPECT_TRUE(shows(*p.events()->commentArea(), game_city::GOT_SOLDIER));
}

// The soldier goes as "story/markEventPlayed" then "card/makeOwned". A run
// cut off between the two (a reply that never came and no retry stands for
// a kill) leaves the pair in the store; the next sign-in of a client that
// remembers nothing else brings the soldier once.
struct SoldierCut {
  // Becomes the end of the test's name, so it must be unique and made of characters that
  // GoogleTest allows there.
  const char* name;
  const char* lostReply;  // applied by the stand-in, its reply lost
  bool repeated;          // the restart sent the card grant again as it went
};
// Lets GoogleTest print the case by its name instead of as raw bytes.
void PrintTo(const SoldierCut& c, std::ostream* os) { *os << c.name; }
class CitySoldierCutOff : public CityTest, public ::testing::WithParamInterface<SoldierCut> {};

TEST_P(CitySoldierCutOff, TheSoldierIsBroughtOnceAtTheNextSignIn) {
  const SoldierCut& c = GetParam();
  signUpOnServer();
  auto marked = qwd::Me::my->markEventsPlayed({storyCheck::ID_UNCLE_AND_LADY});
  ASSERT_TRUE(settle(marked));
  soldierToday();
  const size_t before = owned();
  auto& p = openCity();
  ASSERT_EQ(p.events()->object()->staticID, storyCheck::ID_SOLDIER_NORMAL);
  tapTalker(p);
  // The steps of tapThrough() are written out here because the fault has to be armed between the
  // typed text and the tap.
  driver.advance(3000);
  auto box = dialogBox(*clip);
  ASSERT_TRUE(box) << "the soldier speaks";
  // Armed now: the talk itself may send marks of its own.
  server->faults().set(FaultSwitch::Kind::DropAfterApply, c.lostReply, 1);
  tapOn(box);
  ASSERT_TRUE(until([&] { return !shell.calls.empty() && shell.calls.back() == "loadingOut"; }, 60000));
  // The journal is kept per user, so it is read for the user signed in now, before the restart.
  const auto pairs = qwd::RewardJournal::pending(qwd::RewardJournal::currentUser());
  ASSERT_EQ(pairs.size(), 1u) << "the pair is written down";
  EXPECT_EQ(pairs[0].kind, qwd::RewardJournal::SOLDIER);
  EXPECT_FALSE(pairs[0].lot.empty()) << "with the lot the soldier is drawn from";

  // The next start: the page, the facade and the player are gone.
  page->endVisit();
  page->closeContents();
  page.reset();
  startAgainAndSignIn();
  // A fatal assertion inside startAgainAndSignIn() ends that helper alone; this stops the test as
  // well.
  ASSERT_FALSE(HasFatalFailure());

  size_t marks = 0, grants = 0;
  for (const auto& call : server->calls()) {
    // The gift's mark uses the same path, so a call counts only when its payload names the
    // soldiers' event.
    marks += call.path == "story/markEventPlayed" && call.outcome == "ok" &&
             call.payload["eventSIDs"].toJson().find(storyCheck::ID_SOLDIERS) != std::string::npos;
    grants += call.path == "card/makeOwned" && call.outcome == "ok";
  }
  EXPECT_EQ(marks, 1u);
  EXPECT_EQ(grants, 1u);
  // With the mark's reply lost, the grant was never sent before the cut, so the restart sends it
  // for the first time: one "ok", no "replayed". With the card's reply lost, the first run already
  // has the "ok" and the restart adds one "replayed".
  EXPECT_EQ(replayed("card/makeOwned"), c.repeated ? 1u : 0u);
  EXPECT_EQ(owned(), before + 1) << "one soldier";
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed(storyCheck::ID_SOLDIERS));
  EXPECT_TRUE(qwd::RewardJournal::pending(qwd::RewardJournal::currentUser()).empty()) << "the pair is struck";
}
INSTANTIATE_TEST_SUITE_P(Cuts, CitySoldierCutOff,
                         ::testing::Values(SoldierCut{"MarksReplyLost", "story/markEventPlayed", false},
                                           SoldierCut{"CardsReplyLost", "card/makeOwned", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CityTest, ASoldierMetWithAFullCardBoxOpensTheBoxFullDialogAndWaitsNoMore) {
  auto record = giftTaken();
  // One place is already taken up by the cards the player signs in with, so the box counts as
  // full.
  record.set("cardBoxMax", 1);
  signInOffline(record);
  soldierToday();
  // Taken before the page opens, so neither the opening nor the tap may change the player.
  const auto changes = facade->playerChanges();
  auto& p = openCity();
  tapTalker(p);
  EXPECT_TRUE(shows(*clip, qwd::memberChecker::kText));
  EXPECT_FALSE(p.events()->talkerBound());
  EXPECT_FALSE(p.blocked());
  EXPECT_EQ(facade->playerChanges(), changes);
}

TEST_F(CityTest, NobodyAtTheGateOnceBothAreTaken) {
  auto record = giftTaken();
  // set() replaces the whole "situation", so the gift's event has to be listed again beside the
  // soldiers'.
  record.set("situation", platform::Record{{"storyEvents", platform::Record{{storyCheck::ID_UNCLE_AND_LADY, true},
                                                                            {storyCheck::ID_SOLDIERS, true}}}});
  signInOffline(record);
  // openCity() would fail here, as it waits for a talker who never comes.
  auto& p = open<game_city>("gameCityPage");
  // A missing talker proves nothing until the page has chosen: object() holds a value even for
  // nobody, namely the one with ID_NONE.
  ASSERT_TRUE(until([&] { return p.events()->object().has_value(); }));
  EXPECT_EQ(p.events()->object()->staticID, storyCheck::ID_NONE);
  EXPECT_FALSE(p.events()->talker());
}

}  // namespace
