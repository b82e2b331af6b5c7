// The ways out of the quest battle: in the real client on the manual clock
// (the defeat, the revive for a magic stone, the quit dialog), and the exits
// class on a bare stage with the real facade (the reinforcement's farewell
// by its term, the warp back).
#include "view/under/game/battleExits.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "models/TempStore.h"
#include "models/app/Partner.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Place.h"
#include "utils/commentUtil.h"
#include "utils/soundUtil.h"
#include "view/under/game/BattleEndFixture.h"
#include "view/under/game/PageFixture.h"

namespace {

using qwd::battleExits;
using qwd::TempStore;

// Plays the ways out of a battle in two settings and reads the outcome from the run state in
// TempStore, the player's stones and the requests the server has recorded. The client tests run
// once per server mode: they start a quest, set the stones, stock the loot and only then open the
// fight, so that its end has something to drop or keep. The farewell tests build the exits on a
// Host of small lambdas, hand them a team and a partner, and move the clock by hand from dialog to
// dialog. A callback flag then tells whether the next step was reached.
class BattleExitsTest : public testbattle::BattleEndFixture, public testing::WithParamInterface<bool> {
 protected:
  bool online() const { return GetParam(); }
  // A fight that the party loses at the first blow, with loot in the run.
  void openLosingFight() {
    // The loot and the experience go in before the fight opens, so a later zero proves that the
    // defeat dropped them. With one hit point left, the first blow that lands ends the fight.
    TempStore::stock.countUp("money", 50);
    TempStore::mission_exp = 30;
    TempStore::myHp = 1;
    // A fatal assertion leaves only the function it stands in. This wrapper makes the caller stop
    // as well, and the tests wrap this helper in the same way.
    ASSERT_NO_FATAL_FAILURE(open("party-A1-4"));
  }
};

TEST_P(BattleExitsTest, WithoutStonesTheDefeatEndsTheQuestAndDropsTheLoot) {
  ASSERT_NO_FATAL_FAILURE(startQuest(online()));
  // With no stone in hand there is nothing to revive with, so the taps must lead straight to the
  // defeat movie.
  ASSERT_NO_FATAL_FAILURE(stonesLeft(0));
  ASSERT_NO_FATAL_FAILURE(openLosingFight());
  ASSERT_TRUE(tapUntil(battleExits::WIPED_OUT)) << "no revive offer: the defeat movie";
  EXPECT_FALSE(hasText(*game->setup->contents(), battleExits::REVIVE_QUESTION));
  ASSERT_TRUE(leaveFor("gameMapPage"));
  EXPECT_EQ(TempStore::myHp, 0);
  EXPECT_FALSE(TempStore::poison);
  EXPECT_FALSE(TempStore::stock.isStocked()) << "a lost quest posts no loot later";
  EXPECT_EQ(TempStore::mission_exp, 0);
  EXPECT_EQ(callsOf("battle/win"), 0u);
  // The defeat's music is the page's own: the quest's end fades it down while
  // the bottom menu starts the place's music again, and the page stops it.
  const auto plays = sounds.plays();
  // The first play under this name is taken. The iterator is kept because the search for the
  // place's music further down starts right after it.
  const auto lose = std::find_if(plays.begin(), plays.end(), [](const auto& p) { return p.name == qwd::Place::loseSound; });
  ASSERT_NE(lose, plays.end()) << "the defeat's music";
  EXPECT_EQ(lose->loops, qwd::soundUtil::MUSIC_LOOPS) << "it starts as music, not as a one-shot sound";
  const auto& volumes = lose->channel->volumes();
  ASSERT_GE(volumes.size(), 2u);
  // Sorted when read backwards means never rising when read forwards: 1, 0.5, 0 passes and 1, 0,
  // 0.5 does not. A constant volume would pass too, which is why the next check wants the last
  // value below the first.
  EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend())) << "it only goes down";
  EXPECT_LT(volumes.back(), volumes.front()) << "the quest's end fades it down";
  EXPECT_TRUE(lose->channel->stopped()) << "the page stops its music when it is left";
  const std::string placeMusic = game->facade()->currentPlaceObject().mainBgmClass;
  // The search begins behind the defeat's music. The same place music may have played before the
  // battle, and that earlier play must not count as the reset.
  EXPECT_TRUE(std::any_of(lose + 1, plays.end(), [&](const auto& p) { return p.name == placeMusic; }))
      << "the bottom menu's music reset";
}

TEST_P(BattleExitsTest, AReviveSpendsOneStoneCountedOnceAndFightsOn) {
  ASSERT_NO_FATAL_FAILURE(startQuest(online()));
  ASSERT_NO_FATAL_FAILURE(stonesLeft(2));
  // The fault holds for one request: the first attempt to spend a stone is answered with NG and
  // the second goes through. Offline there is no request to fail, so the revive works at the first
  // answer.
  if (online()) server->faults().set(devserver::FaultSwitch::Kind::NG, "credit/consume", 1);
  ASSERT_NO_FATAL_FAILURE(openLosingFight());
  ASSERT_TRUE(tapUntil(battleExits::REVIVE_QUESTION));
  ASSERT_TRUE(answer(battleExits::REVIVE_QUESTION, "btn0"));
  if (online()) {
    // The failed attempt shows the retry dialog, whose tap offers again.
    ASSERT_TRUE(loop.runUntil([&] { driver.advance(50); return hasText(*game->menu_layer, kRetryText); }, 20000));
    driver.tapAt(320, 380);
    ASSERT_TRUE(answer(battleExits::REVIVE_QUESTION, "btn0"));
  }
  // Two stones less one leaves one. Waiting for exactly this value also fails the test if both
  // attempts were charged.
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(50); return qwd::Me::my->credits() == 1; }, 20000));
  EXPECT_EQ((*TempStore::countersOfCurrentMission.numOfEachItemsUsed)["credit"], 1) << "one revive, counted once";
  ASSERT_TRUE(advanceUntil([&] { return battle() && battle()->playersTurn() && battle()->takesPresses(); }, 10000))
      << "the next member's turn";
  // The fight was opened with one hit point, so the full value can only come from the revive.
  EXPECT_EQ(TempStore::myHp, battle()->state().partyMaxHp) << "the party is healed to the full";
  EXPECT_EQ(page(), "gameBattlePage");
  // Online the count is two, the refused request and the repeated one, while the stone and the
  // item counter moved only once.
  EXPECT_EQ(callsOf("credit/consume"), online() ? 2u : 0u);
}

TEST_P(BattleExitsTest, QuittingAsksAndANoFightsOnAYesEndsTheQuest) {
  ASSERT_NO_FATAL_FAILURE(startQuest(online()));
  TempStore::stock.countUp("money", 50);
  TempStore::mission_exp = 30;
  ASSERT_NO_FATAL_FAILURE(open("party-A1-4"));
  // A mission-long reinforcement that has not joined this fight.
  TempStore::currentPartner = std::make_shared<qwd::Partner>("someone", qwd::PartnerTerm::A_MISSION);
  // The button is held for the whole test, since its state is read again across several turns.
  const auto quit = game->setup->contents()->child("prevBtn");
  ASSERT_TRUE(quit->mouseEnabled()) << "the quit button is open in the player's turn";
  // The bounds are taken in stage coordinates at each tap, because the driver taps stage points.
  // The 50 ms afterwards give the question time to open.
  const auto tapQuit = [&] {
    const platform::Rect r = quit->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
    driver.advance(50);
  };
  tapQuit();
  // In this dialog btn1 is the no and btn0 the yes.
  ASSERT_TRUE(answer("本当にあきらめますか?", "btn1"));
  EXPECT_TRUE(quit->mouseEnabled()) << "a no opens the quit button again";
  driver.tapAt(kTapX, kTapY);
  EXPECT_FALSE(quit->mouseEnabled()) << "the tap area attacks again";
  // The wait is split in two so that an enemies' turn surely lies between the two states of the
  // button. A single wait for the player's turn could not show that the turn had changed hands.
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 20000)) << "the enemies' turn";
  ASSERT_TRUE(advanceUntil([&] { return battle()->playersTurn() && quit->mouseEnabled(); }, 20000))
      << "the next player's turn opens the quit button";
  tapQuit();
  ASSERT_TRUE(answer("本当にあきらめますか?", "btn0"));
  ASSERT_TRUE(leaveFor("gameMapPage"));
  EXPECT_FALSE(TempStore::stock.isStocked());
  EXPECT_EQ(TempStore::mission_exp, 0);
  EXPECT_FALSE(TempStore::currentPartner) << "the quest's end clears a mission-long reinforcement silently";
  // The partner is gone from the run state, yet no farewell was posted, offline or online.
  EXPECT_EQ(callsOf("users/sayByeToPartner"), 0u);
}

// Each test runs with false and with true. The name generator turns these into the suffixes
// Offline and StandIn, so a failure shows its mode.
INSTANTIATE_TEST_SUITE_P(Servers, BattleExitsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "StandIn" : "Offline"; });

// ---- the exits class on a bare stage ---------------------------------------

class BattleExitsFarewellTest : public testgame::PageFixture {
 protected:
  // The base set-up has already put the shell's menu on the stage, so the layer and then momc come
  // to lie above it. The dialog needs the layer and is made last.
  void SetUp() override {
    PageFixture::SetUp();
    layer = std::make_shared<platform::Sprite>();
    stage->addChild(layer);
    momc = std::make_shared<platform::Sprite>();
    stage->addChild(momc);
    dialog = std::make_unique<qwd::commentUtil>(layer, &shell);
  }
  // The exits hold a raw pointer to the dialog through their Host, so they go first. The dialog
  // was given the shell's address and goes before the base class takes its own parts down.
  void TearDown() override {
    exits.reset();
    dialog.reset();
    PageFixture::TearDown();
  }
  // The healing calls its continuation at once, so no test waits for an animation. The boss flag
  // is captured by value, because the parameter is gone by the time the exits ask for it.
  void make(bool boss) {
    battleExits::Host host;
    host.layer = layer;
    host.momc = momc;
    host.dialog = dialog.get();
    host.title = [](const std::string&) {};
    host.heal = [](std::function<void()> then) { then(); };
    host.nextTurn = [] {};
    host.stopFight = [this](bool) { ++stops; };
    host.clearField = [this] { ++clears; };
    host.openInput = [](bool) {};
    // The return type is spelled out so that the lambda gives back the member itself. Without it
    // the lambda would return a copy, and the reference handed to the exits would dangle. A team
    // changed after make() is therefore seen as well.
    host.team = [this]() -> const std::vector<qwd::CardOwnedObject>& { return team; };
    host.bossBattle = [boss] { return boss; };
    exits = std::make_unique<battleExits>(pageScope, *facade, shell, std::move(host));
  }
  // Slot 0 stays an ordinary member and slot 1 carries the mark that makes it a reinforcement. The
  // old team is overwritten, so nothing is left from an earlier case.
  void withPartner(bool isFriend) {
    team.assign(2, {});
    team[1].name_id = "助っ人";
    team[1].partner = qwd::CardOwnedObject::PartnerMark{"ともだち", "friend-user", isFriend};
  }
  // Taps the dialog open on the layer, if any, and lets it close; true
  // when one was open.
  bool tapOpenDialog() {
    if (!dialog->isOpen()) return false;
    tapOn(dialog->box());
    driver.advance(kDialogMs);
    return true;
  }
  // Game time in which a dialog the farewell asks for has opened, or one
  // tapped has closed.
  static constexpr int64_t kDialogMs = 1000;

  std::shared_ptr<platform::Sprite> layer, momc;
  std::unique_ptr<qwd::commentUtil> dialog;
  // The scope of the battle page the exits serve.
  platform::CallbackScope pageScope;
  std::unique_ptr<battleExits> exits;
  std::vector<qwd::CardOwnedObject> team;
  int stops = 0;
  int clears = 0;
};

TEST_F(BattleExitsFarewellTest, TheReinforcementLeavesByItsTerm) {
  signInOffline();
  struct Case {
    const char* name;
    std::optional<qwd::PartnerTerm> term;  // none: a one-battle reinforcement, released at set-up
    bool partnerInTeam, boss, isFriend, leaves;
  };
  const Case cases[] = {
      {"no reinforcement", std::nullopt, false, false, false, false},
      {"one battle, a stranger", std::nullopt, true, false, false, true},
      {"one battle, a friend", std::nullopt, true, false, true, true},
      {"a mission", qwd::PartnerTerm::A_MISSION, true, true, false, false},
      {"a quest, before the boss", qwd::PartnerTerm::A_QUEST, true, false, false, false},
      {"a quest, at the boss", qwd::PartnerTerm::A_QUEST, true, true, false, true},
  };
  // The fixture lives through the whole table, so each round sets the team, the partner and the
  // exits anew.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    team.assign(1, {});
    if (c.partnerInTeam) withPartner(c.isFriend);
    TempStore::currentPartner =
        c.term ? std::make_shared<qwd::Partner>("friend-user", *c.term) : std::shared_ptr<qwd::Partner>();
    make(c.boss);
    EXPECT_EQ(exits->doesFriendByeBye(), c.leaves);
    bool next = false;
    exits->checkFriends([&] { next = true; });
    int dialogs = 0;
    bool coin = false, bye = false;
    // Four rounds are more than the two dialogs of the longest case, so a farewell that never ends
    // fails instead of hanging. If the callback has run already, as it may without a
    // reinforcement, the loop is not entered.
    for (int i = 0; i < 4 && !next; ++i) {
      driver.advance(kDialogMs);
      if (!dialog->isOpen()) continue;
      ++dialogs;
      // Both texts are gathered over all dialogs of the case, so the test does not fix which of
      // them comes first.
      coin = coin || shows(*layer, battleExits::COIN);
      bye = bye || shows(*layer, std::string(battleExits::FAREWELL_HEAD) + "助っ人" + battleExits::FAREWELL_TAIL);
      tapOpenDialog();
    }
    EXPECT_TRUE(next) << "the next step runs once the farewell is over";
    EXPECT_EQ(dialogs, c.leaves ? (c.isFriend ? 2 : 1) : 0);
    EXPECT_EQ(coin, c.leaves && c.isFriend);
    EXPECT_EQ(bye, c.leaves);
  }
}

// The exits bind through the scope of the page they serve: a farewell under
// way when the page is left goes no further.
TEST_F(BattleExitsFarewellTest, TheEndOfThePagesScopeEndsTheFarewell) {
  signInOffline();
  team.assign(1, {});
  withPartner(false);
  TempStore::currentPartner.reset();
  make(false);
  ASSERT_TRUE(exits->doesFriendByeBye());
  bool next = false;
  exits->checkFriends([&] { next = true; });
  // The scope ends before the clock moves. Four dialog times, 4000 ms, then pass, so a farewell
  // still alive would have opened its dialog by now.
  pageScope.end();
  driver.advance(4 * kDialogMs);
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_FALSE(next);
}

TEST_F(BattleExitsFarewellTest, AFailedFarewellShowsTheRetryDialogAndSendsAgain) {
  signUpOnServer();
  withPartner(false);
  make(false);
  server->faults().set(devserver::FaultSwitch::Kind::NG, "users/sayByeToPartner", 1);
  bool next = false;
  exits->checkFriends([&] { next = true; });
  // One loadingOut in the shell's record marks the end of the first request, the one that fails.
  ASSERT_TRUE(until([&] { return std::count(shell.calls.begin(), shell.calls.end(), "loadingOut") == 1; }));
  EXPECT_FALSE(dialog->isOpen()) << "the farewell waits for its request";
  ASSERT_TRUE(shell.tapRetry());
  ASSERT_TRUE(until([&] { return dialog->isOpen(); }));
  EXPECT_EQ(callsTo("users/sayByeToPartner"), 2u);
  tapOpenDialog();
  EXPECT_TRUE(next);
}

TEST_F(BattleExitsFarewellTest, TheQuestsEndReturnsFromAWarpBeforeTheAreaMap) {
  signInOffline();
  team.assign(1, {});
  ASSERT_TRUE(settle(qwd::Me::my->setCurrentPosition(0, 1)));
  const std::string home = qwd::Me::my->position().placeSID;
  ASSERT_TRUE(settle(TempStore::warp.go("A1_P3")));
  ASSERT_EQ(qwd::Me::my->position().placeSID, "A1_P3");
  TempStore::stock.countUp("money", 5);
  make(true);
  exits->closeGameWithWarpBackAndChangePage();
  // The page change must be the last call the shell has received, not merely one of them.
  ASSERT_TRUE(until(
      [&] { return !shell.calls.empty() && shell.calls.back() == testsupport::pageChange(qwd::Pages::game_map); }));
  EXPECT_EQ(qwd::Me::my->position().placeSID, home);
  EXPECT_FALSE(TempStore::stock.isStocked());
  EXPECT_GE(clears, 1) << "the field is cleared";
  exits->closeGameWithWarpBackAndChangePage();  // a second call ends nothing twice
  driver.advance(kDialogMs);
  EXPECT_TRUE(requestsIdle());
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::game_map)), 1);
}

}  // namespace
