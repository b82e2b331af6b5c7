#include "view/under/game/game_siege_battle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "DevServer.h"

#include "models/RewardJournal.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/statics/Config.h"
#include "utils/gameGesture.h"
#include "utils/loadingController.h"
#include "utils/selectFreindList.h"
#include "utils/siege/SiegeRules.h"
#include "utils/siegeStart.h"
#include "view/under/game/PageFixture.h"

namespace testgame {
namespace {

using platform::Record;
using platform::Value;
using qwd::game_siege_battle;
using qwd::selectFreindList;

// The siege battle on a bare stage, offline: the player's own party and
// four copies of it as reinforcements, against the castle of A1_P1.
class SiegeBattleTest : public PageFixture {
 protected:
  // `front` changes the player's own party before the battle opens.
  game_siege_battle& openBattle(double stones = 0, const std::function<void(qwd::PartyObject&)>& front = {}) {
    signInOffline();
    qwd::Me::my->creditsFree = stones;
    return openOnTheCastle(front);
  }
  // The battle of the signed-in player's party and four copies of it.
  game_siege_battle& openOnTheCastle(const std::function<void(qwd::PartyObject&)>& front = {}) {
    auto mine = facade->getPartyObjectOfMineAndFriendsWhoseLevelIsUnderMinePlus5();
    EXPECT_TRUE(settle(mine));
    qwd::TempStore::friendsSelected.clear();
    for (int i = 0; i < 5; ++i) {
      qwd::PartyObject p = mine.value().first;
      if (i > 0) p.user.username = "ally" + std::to_string(i);
      if (i == 0 && front) front(p);
      qwd::TempStore::friendsSelected.push_back(p);
    }
    qwd::siegeStart::setCastle(facade->getThePlaceObject("A1_P1"));
    game_siege_battle& b = open<game_siege_battle>("gameSiegeBattlePage");
    EXPECT_TRUE(until([&] { return b.model().playersTurn && b.model().inputAllowed; }))
        << "the first turn; shown: " << testsupport::showsText(*clip, game_siege_battle::BAD_SET_UP) << " "
        << std::dynamic_pointer_cast<platform::TextField>(clip->child("title"))->text();
    return b;
  }
  void tapArea() { driver.tapAt(320, 600); }
  // Signed in on the stand-in: the player's party, whose first hit takes
  // the castle of A1_P1, and four reinforcements who are no friends (new
  // accounts, or `allies` when given).
  game_siege_battle& openTheFallingCastle(const std::vector<qwd::PartyObject>& allies = {}) {
    auto mine = facade->getPartyObjectOfMineAndFriendsWhoseLevelIsUnderMinePlus5();
    EXPECT_TRUE(settle(mine));
    qwd::TempStore::friendsSelected.clear();
    for (int i = 0; i < 5; ++i) {
      qwd::PartyObject p = i > 0 && !allies.empty() ? allies[static_cast<size_t>(i)] : mine.value().first;
      if (i > 0 && allies.empty()) p.user.username = otherAccount();
      p.user.isFriend = false;
      if (i == 0) p.totals.attack = 1e7;  // the castle falls at the first hit
      qwd::TempStore::friendsSelected.push_back(p);
    }
    qwd::siegeStart::setCastle(facade->getThePlaceObject("A1_P1"));
    if (clip) clip->removeFromParent();  // an earlier battle's page
    game_siege_battle& b = open<game_siege_battle>("gameSiegeBattlePage");
    EXPECT_TRUE(until([&] { return b.model().playersTurn && b.model().inputAllowed; }, 20000));
    return b;
  }
  // Taps the drop's dialog away (and the stones' one unless `stones` is off),
  // as a player would.
  void answerTheDropsDialogs(bool stones = true) {
    auto box = dialogBox(*clip);
    if (!box || !shows(*box, game_siege_battle::GOT)) return;
    if (stones || !shows(*box, game_siege_battle::GOT_STONES)) driver.tapAt(320, 480);
  }
  // Fills the gauge, presses the panel's button and, `drawAfterMs` later,
  // retraces the front team's siege gesture on the grid, cell by cell, as a
  // finger does (two frames a cell: traceMs).
  void traceTheSpecial(game_siege_battle& b, int64_t drawAfterMs = 600) {
    ASSERT_TRUE(b.itemEffect({"SpPotionUsed", nullptr, nullptr}));
    driver.advance(400);
    tapOn(testsupport::findNamed(*clip, "attBtn"));
    ASSERT_TRUE(b.drawing());
    ASSERT_GE(drawAfterMs, 500) << "the panel slides over the play area first";
    driver.advance(drawAfterMs);
    auto panel = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(testsupport::findNamed(*clip, "spAttackLayer"));
    ASSERT_TRUE(panel);
    const auto& garray = b.teams()[b.model().order[0]].leader.garray;
    ASSERT_FALSE(garray.empty()) << "the front team's siege skill has a gesture";
    std::vector<platform::Point> points;
    for (double cell : garray) {
      const auto p = qwd::gameGesture::cellPosition(static_cast<int>(cell));
      points.push_back(panel->localToGlobal({p.x + 44, p.y + 44}));
    }
    points.insert(points.begin(), points.front());
    driver.trace(points, 2);
  }
  static int64_t traceMs(const game_siege_battle& b) {
    return static_cast<int64_t>(b.teams()[b.model().order[0]].leader.garray.size()) * 2 * 1000 / 30;
  }
  void yesToTheDialog() {
    auto box = dialogBox(*clip);
    ASSERT_TRUE(box);
    tapOn(box->findChild("btn0"));
    driver.advance(50);
  }
  // Runs one whole round from a tap: the member's attack and the castle's.
  bool round(game_siege_battle& b) {
    tapArea();
    if (b.model().playersTurn && !b.timerRunning()) return false;
    return until([&] { return b.model().playersTurn && b.model().inputAllowed && !b.timerRunning(); }, 60000);
  }
};

TEST_F(SiegeBattleTest, TurnsRotateTheTeamsAndTheBackButtonWaitsForTheFirstCastleAttack) {
  game_siege_battle& b = openBattle();
  EXPECT_EQ(b.model().hpMax, 5 * b.teams()[0].totals.hp);
  EXPECT_EQ(b.model().order, (std::vector<size_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(b.backEnabled()) << "dead until the first castle attack ended";
  tapArea();
  EXPECT_TRUE(b.timerRunning());
  tapArea();  // a second tap while the hit is pending does nothing
  ASSERT_TRUE(until([&] { return !b.model().playersTurn; }, 20000));
  EXPECT_FALSE(b.backEnabled());
  ASSERT_TRUE(until([&] { return b.model().playersTurn; }, 20000));
  EXPECT_TRUE(b.backEnabled());
  EXPECT_EQ(b.model().order[0], 1u);
  EXPECT_LT(b.model().castleBar, 200);
  EXPECT_GE(b.model().sp, 40) << "every counter gives at least 40";
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(round(b)) << i << " turn " << b.model().playersTurn << " input " << b.model().inputAllowed << " timer "
                          << b.timerRunning() << " special " << b.model().special << " hp " << b.model().hp;
  EXPECT_EQ(b.model().order[0], 0u) << "after five castle attacks the player's own team is in front";
}

TEST_F(SiegeBattleTest, PotionsFillTheBarOrAreRefusedWhenItIsFull) {
  game_siege_battle& b = openBattle();
  EXPECT_EQ(b.itemRefusal("PotionHalfUsed"), game_siege_battle::FULL_HP);
  EXPECT_EQ(b.itemRefusal("SpPotionUsed"), "");
  clip->child("mylife.gauge")->setWidth(150);
  EXPECT_EQ(b.itemRefusal("PotionHalfUsed"), "");
  ASSERT_TRUE(b.itemEffect({"PotionHalfUsed", nullptr, nullptr}));
  driver.advance(1600);
  EXPECT_EQ(clip->child("mylife.gauge")->width(), 350);
  ASSERT_TRUE(b.itemEffect({"PotionHalfUsed", nullptr, nullptr}));
  driver.advance(1600);
  EXPECT_EQ(clip->child("mylife.gauge")->width(), 400);
  EXPECT_EQ(b.model().hp, b.model().hpMax);
  // An SP potion that fills the gauge brings the special panel in.
  ASSERT_TRUE(b.itemEffect({"SpPotionUsed", nullptr, nullptr}));
  EXPECT_EQ(b.model().sp, 400);
  EXPECT_TRUE(b.panelShown());
  EXPECT_EQ(b.itemRefusal("SpPotionHalfUsed"), game_siege_battle::FULL_SP);
  EXPECT_FALSE(b.itemEffect({"ElixirUsed", nullptr, nullptr}));
}

TEST_F(SiegeBattleTest, ASpecialThatTimesOutWastesTheGaugeAndTheTurn) {
  game_siege_battle& b = openBattle();
  ASSERT_TRUE(b.itemEffect({"SpPotionUsed", nullptr, nullptr}));
  driver.advance(400);
  tapOn(testsupport::findNamed(*clip, "attBtn"));
  EXPECT_EQ(b.model().sp, 0);
  EXPECT_TRUE(b.drawing());
  const double bar = b.model().castleBar;
  ASSERT_TRUE(until([&] { return !b.drawing(); }, 5000));
  EXPECT_EQ(b.model().castleBar, bar) << "no damage";
  ASSERT_TRUE(until([&] { return b.model().playersTurn; }, 20000));
  EXPECT_EQ(b.model().order[0], 1u);
}

// A trace released just before the limit is reported 0.5 s after its
// release, when the limit has passed and the panel is sliding out: the match
// still wins and strikes, and the castle's turn waits for the special.
TEST_F(SiegeBattleTest, ATraceReleasedJustBeforeTheLimitStillStrikes) {
  game_siege_battle& b = openBattle();
  ASSERT_NO_FATAL_FAILURE(traceTheSpecial(b, 2800 - traceMs(b)));
  driver.advance(250);
  EXPECT_FALSE(b.model().special) << "the limit has passed before the report";
  EXPECT_FALSE(b.model().playersTurn);
  ASSERT_TRUE(until([&] { return b.model().special; }, 400)) << "the match reported during the slide-out";
  EXPECT_FALSE(b.timerRunning()) << "no castle strike under way";
  ASSERT_TRUE(until([&] { return !b.model().special; }, 10000));
  EXPECT_LT(b.model().castleBar, 200);
  ASSERT_TRUE(until([&] { return b.model().playersTurn; }, 20000)) << "the castle's turn follows";
  EXPECT_EQ(b.model().order[0], 1u);
}

// The member's turn ends with its attack clip: a hit whose time has not come
// by then never lands, and the castle strikes back all the same.
TEST_F(SiegeBattleTest, AHitStillPendingWhenItsClipEndsIsCancelled) {
  struct Case {
    double atTime;
    bool strikes;
  };
  for (const Case c : {Case{1, true}, Case{600000, false}}) {
    SCOPED_TRACE(c.atTime);
    game_siege_battle& b = openBattle(0, [&](qwd::PartyObject& p) { p.leader.at_time = c.atTime; });
    tapArea();
    ASSERT_TRUE(until([&] { return !b.model().playersTurn; }, 20000)) << "the clip's end ends the turn";
    ASSERT_TRUE(until([&] { return b.model().playersTurn; }, 20000));
    EXPECT_EQ(b.model().castleBar < 200, c.strikes);
    EXPECT_EQ(clip->child("enlife.gauge")->width() < 200, c.strikes);
    EXPECT_EQ(b.model().order[0], 1u) << "the castle struck and the order turned";
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
}

// Holding the tap area through the castle's turn starts the next team's
// attack by itself under the auto sign; lifting the finger hides the sign
// and the next turn waits for a tap.
TEST_F(SiegeBattleTest, AHeldTapAreaAttacksTurnAfterTurnUnderTheAutoSign) {
  game_siege_battle& b = openBattle();
  driver.pressAt(320, 600);
  EXPECT_TRUE(b.timerRunning());
  EXPECT_FALSE(b.autoSignShown()) << "the first attack is the press itself";
  ASSERT_TRUE(until([&] { return b.model().order[0] == 1u && b.model().playersTurn; }, 20000));
  EXPECT_TRUE(b.timerRunning()) << "the next team attacks at once";
  EXPECT_TRUE(b.autoSignShown());
  driver.release();
  EXPECT_FALSE(b.autoSignShown());
  ASSERT_TRUE(until([&] { return b.model().order[0] == 2u && b.model().playersTurn; }, 20000));
  driver.advance(1000);
  EXPECT_FALSE(b.timerRunning()) << "the turn waits for a tap";
  EXPECT_FALSE(b.autoSignShown());
  tapArea();
  EXPECT_TRUE(b.timerRunning());
}

// The back button asks first: no gives the tap area and the button back,
// yes leaves for the entrance with the menus, sending nothing.
TEST_F(SiegeBattleTest, QuittingAsksAndLeavesOnlyOnYes) {
  game_siege_battle& b = openBattle();
  ASSERT_TRUE(round(b)) << "the back button waits for the first castle attack";
  struct Case {
    const char* answer;
    bool leaves;
  };
  for (const Case c : {Case{"btn1", false}, Case{"btn0", true}}) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(b.backEnabled());
    tapOn(clip->child("prevBtn"));
    ASSERT_TRUE(dialogBox(*clip) && shows(*dialogBox(*clip), "入口に戻りますか?"));
    EXPECT_TRUE(shows(*dialogBox(*clip), "消費したスタミナは戻りません。"));
    tapArea();
    EXPECT_FALSE(b.timerRunning()) << "no attack while the question is open";
    tapDialog(*clip, c.answer);
    driver.advance(50);
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::my_game)),
              c.leaves ? 1 : 0);
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "inUpMenu"), c.leaves ? 1 : 0);
    if (c.leaves) break;
    EXPECT_TRUE(b.backEnabled());
    tapArea();
    EXPECT_TRUE(b.timerRunning()) << "the tap area works again";
    ASSERT_TRUE(until([&] { return b.model().playersTurn && !b.timerRunning() && b.model().inputAllowed; }, 20000));
  }
}

TEST_F(SiegeBattleTest, ATracedSpecialStrikesTheCastleWithTheTerrainAndMovesTheCamera) {
  game_siege_battle& b = openBattle();
  const qwd::PartyObject front = b.teams()[0];
  const auto castle = qwd::siegeStart::castle();
  ASSERT_TRUE(castle);
  ASSERT_NO_FATAL_FAILURE(traceTheSpecial(b));
  ASSERT_TRUE(until([&] { return b.model().special; }, 3000)) << "the match is reported 0.5 s after the release";
  EXPECT_EQ(b.model().sp, 0);
  const auto look = qwd::SiegeRules::skillLook(front.leader.ssa);
  auto view = clip->child("castleMc");
  bool moved = look.camera.empty();
  ASSERT_TRUE(until([&] {
    moved = moved || view->scaleX() != 1;
    return !b.model().special;
  }, 10000));
  EXPECT_TRUE(moved) << "the castle view's scale moves along the skill's points";
  const double s = qwd::SiegeRules::specialDamage(front.totals.attack, castle->defence,
                                                  qwd::SiegeRules::terrainFactor(front.leader.element, castle->topo));
  // The jitter keeps the blow within round(s - s/40) + [0, round(s/20)].
  const double low = std::round(s - s / 40), high = low + std::round(s / 20);
  EXPECT_LE(b.model().castleBar, 200 - std::round(low * 200 / castle->hp));
  EXPECT_GE(b.model().castleBar, 200 - std::round(high * 200 / castle->hp));
  ASSERT_TRUE(until([&] { return b.model().playersTurn; }, 20000)) << "the castle's turn follows";
  EXPECT_EQ(view->scaleX(), 1);
  EXPECT_EQ(b.model().order[0], 1u);
}

TEST_F(SiegeBattleTest, AHealingSpecialHealsByPietyAndSkillLevelNeverBeyondTheFullBar) {
  game_siege_battle& b = openBattle(0, [](qwd::PartyObject& p) { p.leader.ssa = "healing_N"; });
  const double bar = 150;
  clip->child("mylife.gauge")->setWidth(bar);
  const double castleBar = b.model().castleBar;
  const qwd::PartyObject& front = b.teams()[0];
  const double h = qwd::SiegeRules::healAmount(front.totals.piety, front.leader.sslv, front.leader.title,
                                               qwd::Config::healingBasicPoint(), qwd::Config::skillAtPlusNum(),
                                               qwd::Config::skillAtBase());
  ASSERT_NO_FATAL_FAILURE(traceTheSpecial(b));
  ASSERT_TRUE(until([&] { return b.model().special; }, 3000));
  ASSERT_TRUE(until([&] { return !b.model().special; }, 10000));
  EXPECT_DOUBLE_EQ(clip->child("mylife.gauge")->width(), qwd::SiegeRules::barAfterHeal(bar, h, b.model().hpMax));
  EXPECT_GT(clip->child("mylife.gauge")->width(), bar);
  EXPECT_LE(clip->child("mylife.gauge")->width(), 400);
  EXPECT_DOUBLE_EQ(b.model().hp, qwd::SiegeRules::hpOfBar(clip->child("mylife.gauge")->width(), b.model().hpMax));
  EXPECT_EQ(b.model().castleBar, castleBar) << "a heal does not strike";
}

// Against the stand-in: the revive's stone spent once though its first
// call failed; the retry's tap offers the revive again.
TEST_F(SiegeBattleTest, ARevivedPartyIsFullAndTheNextTeamAttacksAfterARetriedStone) {
  ASSERT_NO_FATAL_FAILURE(signUpOnServer());
  if (qwd::Me::my->credits() < 1) {
    ASSERT_TRUE(settle(qwd::Me::my->acquireFreeCredits(1)));
  }
  const double stones = qwd::Me::my->credits();
  game_siege_battle& b = openOnTheCastle();
  ASSERT_TRUE(until([&] { return b.model().playersTurn && b.model().inputAllowed; }, 20000));
  qwd::TempStore::myHp = 0.5;  // the party all but down
  clip->child("mylife.gauge")->setWidth(0);
  server->faults().set(devserver::FaultSwitch::Kind::NG, "credit/consume", 1);
  newCalls();
  tapArea();
  ASSERT_TRUE(until([&] { return dialogBox(*clip) && shows(*dialogBox(*clip), game_siege_battle::REVIVE); }, 20000));
  yesToTheDialog();
  ASSERT_TRUE(until([&] { return shell.tapRetry(); }, 20000)) << "the failed stone offers the retry";
  ASSERT_TRUE(until([&] { return dialogBox(*clip) && shows(*dialogBox(*clip), game_siege_battle::REVIVE); }, 20000))
      << "the retry's tap offers the revive again";
  yesToTheDialog();
  ASSERT_TRUE(until([&] { return b.model().playersTurn && b.model().inputAllowed; }, 20000));
  driver.advance(1600);
  EXPECT_EQ(qwd::Me::my->credits(), stones - 1) << "one stone";
  EXPECT_EQ(b.model().hp, b.model().hpMax);
  EXPECT_EQ(qwd::TempStore::myHp, b.model().hpMax);
  EXPECT_EQ(clip->child("mylife.gauge")->width(), 400);
  EXPECT_EQ(b.model().order[0], 1u) << "the next team attacks";
  size_t ok = 0;
  for (const auto& c : newCalls()) ok += c.path == "credit/consume" && c.outcome == "ok";
  EXPECT_EQ(ok, 1u);
}

// Against the stand-in: a castle taken at the first hit, every granting
// step failing once; each retry repeats its step, and each grant arrives
// once.
TEST_F(SiegeBattleTest, TheVictoryRunsItsStepsInOrderAndARetryNeverGrantsTwice) {
  // The seed of the page's draws picks the drop: a card from the castle's
  // lot, or an item.
  const std::pair<uint32_t, bool> drops[] = {{1, true}, {2, false}};
  for (const auto& [seed, card] : drops) {
    SCOPED_TRACE(card ? "a card drop" : "an item drop");
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(signUpOnServer());
    game_siege_battle& b = openTheFallingCastle();
    b.seedDraws(seed);
    const size_t shellCalls = shell.calls.size();
    const double stones = qwd::Me::my->creditsFree;
    const size_t cards = qwd::Me::my->cardsOwned().length();
    const char* granting[] = {"story/clearPoint",   "player/presentCrystals", "card/makeOwned", "item/acquire_stuffs",
                              "story/markEventPlayed", "credit/acquireFree",  "users/acquireExp"};
    for (const char* path : granting) server->faults().set(devserver::FaultSwitch::Kind::NG, path, 1);
    newCalls();
    tapArea();
    size_t retries = 0;
    // The pictures that fell onto the event layer: the drop's, then the stones'.
    size_t drops = 0;
    bool falling = false;
    const auto fallen = [&] {
      const bool now = clip->findChild("event.getItemSprite") != nullptr;
      drops += now && !falling;
      falling = now;
    };
    ASSERT_TRUE(until(
        [&] {
          fallen();
          if (shell.tapRetry()) ++retries;
          answerTheDropsDialogs();
          if (auto close = testsupport::findVisibleNamed(*stage, "closeBtn")) tapOn(close);
          return std::find(b.steps().begin(), b.steps().end(), "final") != b.steps().end();
        },
        120000))
        << "the victory ends in the final dialog";
    std::map<std::string, std::vector<std::string>> outcomes;
    for (const auto& c : newCalls()) outcomes[c.path].push_back(c.outcome);
    const auto count = [&](const char* path, const char* outcome) {
      return std::count(outcomes[path].begin(), outcomes[path].end(), outcome);
    };
    // The place is cleared again with the thanks' retry (a mark, no grant).
    EXPECT_GE(count("story/clearPoint", "ok"), 1);
    EXPECT_EQ(count("story/clearPoint", "fault"), 1);
    // The four reinforcements are no friends: one call thanks them all.
    for (const char* path :
         {"player/presentCrystals", "story/markEventPlayed", "credit/acquireFree", "users/acquireExp"}) {
      EXPECT_EQ(count(path, "ok"), 1) << path;
      EXPECT_EQ(count(path, "fault"), 1) << path;
    }
    // The drop failed once and was granted once, the other kind never sent.
    EXPECT_EQ(!outcomes["card/makeOwned"].empty(), card);
    const char* dropPath = card ? "card/makeOwned" : "item/acquire_stuffs";
    EXPECT_EQ(count(dropPath, "ok"), 1) << dropPath;
    EXPECT_EQ(count(dropPath, "fault"), 1) << dropPath;
    EXPECT_TRUE(outcomes[card ? "item/acquire_stuffs" : "card/makeOwned"].empty()) << "one drop";
    EXPECT_EQ(retries, 6u) << "one retry for each failed step";
    EXPECT_EQ(qwd::Me::my->creditsFree, stones + game_siege_battle::kStoneGift);
    EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cards + (card ? 1 : 0));
    const std::vector<std::string> order{"thank", "drop", "stones", "movie", "experience"};
    ASSERT_GE(b.steps().size(), order.size());
    // Each step once and in order (a retried step is entered again).
    std::vector<std::string> firsts;
    for (const auto& s : b.steps())
      if (std::find(firsts.begin(), firsts.end(), s) == firsts.end()) firsts.push_back(s);
    ASSERT_GE(firsts.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(firsts.begin(), firsts.begin() + static_cast<long>(order.size())), order);
    EXPECT_TRUE(qwd::Me::my->hasEventPlayed("A1_P1_getItem"));
    EXPECT_EQ(drops, 2u) << "the drop's picture fell, then the stones'";
    EXPECT_TRUE(qwd::RewardJournal::pending(qwd::RewardJournal::currentUser()).empty()) << "the drop's pair is struck";
    driver.tapAt(320, 480);
    EXPECT_EQ(std::count(shell.calls.begin() + static_cast<long>(shellCalls), shell.calls.end(),
                         testsupport::pageChange(qwd::Pages::game_map)),
              1);
  }
}

// The drop, its mark and the stones are one reward: a run killed on the way
// (here the page and the facade dropped, the next start signing in afresh)
// has it finished at the next start, nothing lost and nothing twice.
TEST_F(SiegeBattleTest, ARunKilledBetweenTheDropAndItsStonesIsFinishedAtTheNextStart) {
  using devserver::FaultSwitch;
  struct Case {
    const char* name;
    std::vector<const char*> lost;  // the paths whose reply is lost, the change applied
    bool atTheStonesDialog;         // killed while the stones' dialog waits for its tap
    const char* repeated;           // the grant the next start sends again ("" none)
  } cases[] = {
      {"at the stones' dialog", {}, true, ""},
      {"the stones' reply lost", {"credit/acquireFree"}, false, "credit/acquireFree"},
      {"the drop's reply lost", {"card/makeOwned", "item/acquire_stuffs"}, false, "drop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(signUpOnServer());
    game_siege_battle& b = openTheFallingCastle();
    const double stones = qwd::Me::my->creditsFree;
    for (const char* path : c.lost) server->faults().set(FaultSwitch::Kind::DropAfterApply, path, 1);
    newCalls();
    tapArea();
    std::vector<devserver::AccountStore::Call> calls;
    const auto lostOne = [&] {
      for (const auto& call : newCalls()) calls.push_back(call);
      return std::any_of(calls.begin(), calls.end(), [&](const auto& call) {
        return std::find_if(c.lost.begin(), c.lost.end(), [&](const char* p) { return call.path == p; }) != c.lost.end();
      });
    };
    ASSERT_TRUE(until(
        [&] {
          if (c.atTheStonesDialog) {
            auto box = dialogBox(*clip);
            if (box && shows(*box, game_siege_battle::GOT_STONES)) return true;
            answerTheDropsDialogs(false);
            return false;
          }
          answerTheDropsDialogs();
          return lostOne() && std::find(b.steps().begin(), b.steps().end(), "drop") != b.steps().end();
        },
        60000));
    driver.advance(300);  // the lost reply fails on the client
    for (const auto& call : newCalls()) calls.push_back(call);
    const auto pending = qwd::RewardJournal::pending(qwd::RewardJournal::currentUser());
    ASSERT_EQ(pending.size(), 1u) << "the drop's reward is written down";
    EXPECT_EQ(pending[0].kind, qwd::RewardJournal::SIEGE);

    // The kill: nothing of the run but its store is left.
    page.reset();
    startAgainAndSignIn();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& call : newCalls()) calls.push_back(call);
    std::map<std::string, int> applied, replayed;
    for (const auto& call : calls) {
      applied[call.path] += call.outcome == "ok";
      replayed[call.path] += call.outcome == "replayed";
    }
    EXPECT_EQ(applied["card/makeOwned"] + applied["item/acquire_stuffs"], 1) << "one drop";
    EXPECT_EQ(applied["story/markEventPlayed"], 1);
    EXPECT_EQ(applied["credit/acquireFree"], 1) << "the stones once";
    const std::string repeated = c.repeated;
    if (repeated == "drop") {
      EXPECT_EQ(replayed["card/makeOwned"] + replayed["item/acquire_stuffs"], 1);
    } else if (!repeated.empty()) {
      EXPECT_EQ(replayed[repeated], 1);
    }
    EXPECT_EQ(qwd::Me::my->creditsFree, stones + game_siege_battle::kStoneGift);
    EXPECT_TRUE(qwd::Me::my->hasEventPlayed("A1_P1_getItem"));
    EXPECT_TRUE(qwd::RewardJournal::pending(qwd::RewardJournal::currentUser()).empty());
  }
}

// A castle won a second time has thanked its reinforcements already: the
// stand-in refuses the thanks as used, and the step ends with the plain
// connection-error dialog instead of retrying for ever; the victory goes on.
TEST_F(SiegeBattleTest, ThanksGivenAlreadyEndTheirStepWithTheNotice) {
  ASSERT_NO_FATAL_FAILURE(signUpOnServer());
  std::vector<qwd::PartyObject> allies;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first win" : "the second win");
    if (page) {
      page->endVisit();
      page->closeContents();
      page.reset();
    }
    game_siege_battle& b = openTheFallingCastle(allies);
    allies.assign(qwd::TempStore::friendsSelected.begin(), qwd::TempStore::friendsSelected.end());
    newCalls();
    tapArea();
    bool noticed = false;
    ASSERT_TRUE(until(
        [&] {
          if (auto box = dialogBox(*clip); box && shows(*box, qwd::loadingController::ERROR_TEXT)) {
            noticed = true;
            driver.tapAt(320, 480);
          }
          answerTheDropsDialogs();
          if (auto close = testsupport::findVisibleNamed(*stage, "closeBtn")) tapOn(close);
          return std::find(b.steps().begin(), b.steps().end(), "final") != b.steps().end();
        },
        120000))
        << "the victory ends in the final dialog";
    EXPECT_EQ(noticed, round == 1);
    EXPECT_FALSE(shell.tapRetry()) << "no retry is offered";
    std::map<std::string, std::vector<std::string>> outcomes;
    for (const auto& c : newCalls()) outcomes[c.path].push_back(c.outcome);
    ASSERT_EQ(outcomes["player/presentCrystals"].size(), 1u);
    EXPECT_EQ(outcomes["player/presentCrystals"][0].rfind(round == 0 ? "ok" : "USED", 0), 0u)
        << outcomes["player/presentCrystals"][0];
    EXPECT_EQ(std::count(b.steps().begin(), b.steps().end(), "thank"), 1);
  }
}

// Against the stand-in: the friend-request list after a won siege. Its
// pictures carry their siege-skill icons at x = 320 − 50 n + 125 i − 40; a
// request that fails says so and asks the same question again, and yes
// then sends the same request once more.
TEST_F(SiegeBattleTest, AFailedFriendRequestAsksAgainAndSendsTheSameRequest) {
  ASSERT_NO_FATAL_FAILURE(signUpOnServer());
  game_siege_battle& b = openTheFallingCastle();
  const std::string chosen = qwd::TempStore::friendsSelected[2].user.username;
  tapArea();
  ASSERT_TRUE(until(
      [&] {
        if (auto box = dialogBox(*clip); box && (shows(*box, game_siege_battle::GOT) || shows(*box, game_siege_battle::GOT_STONES)))
          driver.tapAt(320, 480);
        const bool listed = testsupport::findNamed(*clip, "choose3") != nullptr;
        if (auto close = testsupport::findVisibleNamed(*stage, "closeBtn"); close && !listed) tapOn(close);
        return listed;
      },
      120000))
      << "the four reinforcements are offered for friend requests";
  driver.advance(1100);
  for (const char* scene : {"castle_flag", "castle_break", "mgField", "myBCard", "atMaker"})
    EXPECT_FALSE(testsupport::holdsSymbol(*clip, scene)) << scene << " went with the castle scene after the experience";
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto thumb = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(testsupport::findNamed(*clip, "thumb" + std::to_string(i)));
    ASSERT_TRUE(thumb);
    EXPECT_DOUBLE_EQ(thumb->x(), 320 - 50 * 4 + 125 * i - 40);
    EXPECT_DOUBLE_EQ(testsupport::findNamed(*clip, "choose" + std::to_string(i))->x(), 320 - 50 * 4 + 125 * i - 45);
    EXPECT_TRUE(testsupport::holdsSymbol(*thumb, "siegeSkillIconMc")) << "the siege skill's icon on the picture";
  }
  tapOn(testsupport::findNamed(*clip, "choose1"));
  EXPECT_TRUE(shows(*testsupport::findNamed(*clip, "choose1"), selectFreindList::kChosen));
  tapOn(testsupport::findNamed(*clip, "selectBtn"));
  ASSERT_TRUE(dialogBox(*clip) && shows(*dialogBox(*clip), game_siege_battle::FRIEND_REQUEST));
  server->faults().set(devserver::FaultSwitch::Kind::NG, "messages/send", 1);
  newCalls();
  yesToTheDialog();
  ASSERT_TRUE(until([&] { return shows(*clip, "メッセージが送信できませんでした。"); }, 20000));
  driver.tapAt(320, 480);
  ASSERT_TRUE(until([&] { return dialogBox(*clip) && shows(*dialogBox(*clip), game_siege_battle::FRIEND_REQUEST); }, 5000))
      << "the same question again";
  yesToTheDialog();
  ASSERT_TRUE(until([&] { return std::find(b.steps().begin(), b.steps().end(), "final") != b.steps().end(); }, 20000));
  std::vector<std::string> outcomes;
  for (const auto& c : newCalls()) {
    if (c.path != "messages/send") continue;
    outcomes.push_back(c.outcome);
    if (c.outcome != "ok") continue;
    EXPECT_EQ(c.payload["recipientIDs"], Value(Value::List{chosen}));
    EXPECT_EQ(c.payload["isRequestForMakingRelationBool"], Value(true));
  }
  EXPECT_EQ(outcomes, (std::vector<std::string>{"fault", "ok"}));
}

TEST_F(SiegeBattleTest, WithoutStonesAPartyDownRetreatsToTheEntrance) {
  game_siege_battle& b = openBattle();
  // HP 0.5 after the castle's strike counts as below 1.
  qwd::TempStore::myHp = 0.5;
  tapArea();
  ASSERT_TRUE(until([&] { return std::find(b.steps().begin(), b.steps().end(), "defeat") != b.steps().end(); }, 20000));
  ASSERT_TRUE(until([&] { return shows(*clip, game_siege_battle::ESCAPED); }, 20000));
  for (const char* scene : {"castle_flag", "castle_break", "mgField", "myBCard", "atMaker", "loseBattle"})
    EXPECT_FALSE(testsupport::holdsSymbol(*clip, scene)) << scene << " is cleared with the castle scene";
  driver.tapAt(320, 480);
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::my_game)), 1);
  EXPECT_EQ(b.model().order[0], 0u) << "no rotation";
}

}  // namespace
}  // namespace testgame
