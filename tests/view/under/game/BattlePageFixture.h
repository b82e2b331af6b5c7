#pragma once

#include <gtest/gtest.h>

#include <string>

#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/statics/Card.h"
#include "models/statics/SignedInPlayer.h"
#include "support/ShellFixture.h"
#include "utils/questStart.h"
#include "utils/gameGesture.h"
#include "utils/spAllMode.h"
#include "utils/spAttackPanel.h"
#include "view/under/game/game_battle.h"
#include "view/under/tutorial/util/CommentTicker.h"

namespace testbattle {

// The real client on the manual clock, for the quest battle page: battles
// opened the way an encounter opens them and fought by taps on the tap area.
// startOfflineQuest() gives a new offline player a quest on the road A1_P2.
class BattlePageFixture : public testsupport::ShellFixture {
 protected:
  static constexpr double kTapX = 300, kTapY = 450;  // inside the tap area

  void TearDown() override {
    ShellFixture::TearDown();
    qwd::CommentTicker::resetClassState();
    qwd::Me::my.reset();
    qwd::SignedInPlayer::setCurrent({});
    qwd::TempStore::resetClassState();
    qwd::ModelManager::syncRemote = true;
  }

  // Server sync off, a new player signed up from the title page, moved to
  // the road A1_P2 and on a quest there with the run state a quest start sets.
  void startOfflineQuest() {
    qwd::ModelManager::syncRemote = false;
    ASSERT_NO_FATAL_FAILURE(signUpFromTitle());
    auto moved = qwd::Me::my->setCurrentPosition(0, 1);  // the road A1_P2
    ASSERT_TRUE(loop.runUntil([&] { return !moved.isPending(); }, 5000));
    ASSERT_TRUE(moved.isFulfilled());
    qwd::questStart::setRunState(game->facade()->currentPlaceObject(), *qwd::Me::my);
  }

  // Gives the player a new card of the job `jobSID` (the first bundled one)
  // and puts it in the main team's first slot, so that a case that needs
  // the job in its team always has it.
  void leadTheTeamWith(std::string_view jobSID) {
    ASSERT_NO_FATAL_FAILURE(putInTheTeam(jobSID, 0));
    ASSERT_EQ(qwd::Me::my->leaderCardOfMainTeam()->base()->jobSID.view(), jobSID);
  }
  // The same in the main team's slot `slot` (0 the leader).
  void putInTheTeam(std::string_view jobSID, int slot) {
    std::shared_ptr<qwd::Card> card;
    for (const auto& c : qwd::Card::instances())
      if (c->jobSID.view() == jobSID) {
        card = c;
        break;
      }
    ASSERT_TRUE(card) << "the bundled cards hold a " << jobSID;
    auto owned = card->ownize();
    ASSERT_TRUE(settled(qwd::Me::my->makeCardsOwned2({owned})));
    ASSERT_TRUE(settled(qwd::Me::my->setCardOwnedAsAMemberOfTheParty(owned->cardOwnedID(),
                                                                     qwd::Me::my->teamsOwned().main, slot)));
  }
  // Lets a call of the player settle; whether it was fulfilled.
  bool settled(const platform::Promise<void>& p) {
    loop.runUntil([&] { return !p.isPending(); }, 5000);
    return p.isFulfilled();
  }

  // Launches the client and signs a new player up from the title page.
  void signUpFromTitle() {
    launchToTitle();
    if (HasFatalFailure()) return;
    const platform::Rect r = game->setup->contents()->child("btn0")->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_TRUE(reach("registPage")) << "a new player";
    ASSERT_TRUE(qwd::Me::my);
  }

  std::string page() const { return currentPage(*game); }
  // Runs the clock and the network until the page `name` shows and the page
  // changer has settled; false when that takes more than `realMs`.
  bool reach(const std::string& name, int64_t realMs = 20000) {
    return loop.runUntil(
        [&] {
          driver.advance(10);
          return page() == name && game->changeLock();
        },
        realMs);
  }
  // The item box's call of an effect method without an argument.
  bool use(std::string_view method) { return battle()->itemEffect(qwd::ItemEffectCall{method, nullptr, nullptr}); }
  void tapCentre(const std::shared_ptr<platform::DisplayObject>& o) {
    const platform::Rect r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Traces the pattern the SP panel's grid shows.
  void traceShownGesture() {
    auto* grid = battle()->spPanel()->grid();
    ASSERT_TRUE(grid);
    std::vector<platform::Point> points;
    for (int c : battle()->spPanel()->shownGesture()) {
      const platform::Point p = qwd::gameGesture::cellPosition(c);
      const platform::Point g = battle()->spPanel()->panel()->localToGlobal({p.x + 44, p.y + 44});
      points.push_back({g.x - 10, g.y});
      points.push_back({g.x + 10, g.y});
    }
    driver.trace(points);
  }
  // Fills the front card's bar with an SP potion and presses the panel's button.
  void openGesturePhase() {
    ASSERT_TRUE(use("SpPotionUsed"));
    driver.advance(2500);  // the flash, then the panel slides in
    ASSERT_TRUE(battle()->spPanel() && battle()->spPanel()->shown());
    ASSERT_TRUE(battle()->spPanel()->buttonOn());
    tapCentre(battle()->spPanel()->panel()->child("attBtn"));
    driver.advance(700);
    ASSERT_TRUE(battle()->spPanel()->grid());
  }

  // Fills every SP bar with a nostrum, arms party mode and presses the SP
  // panel's button: the gesture phase of the combined attack opens.
  void armPartyModeAndPress() {
    ASSERT_TRUE(use("NostrumUsed"));
    driver.advance(2500);
    ASSERT_TRUE(battle()->spPanel() && battle()->spPanel()->shown());
    ASSERT_TRUE(battle()->partyModeButton());
    tapCentre(game->setup->contents()->child("sp_all"));
    ASSERT_TRUE(battle()->partyModeButton()->spAllUsed()) << "armed";
    tapCentre(battle()->spPanel()->panel()->child("attBtn"));
    driver.advance(700);
    ASSERT_TRUE(battle()->spPanel()->grid());
  }

  // The battle page shown (the quest's or the story's), or null.
  qwd::battlePage* battle() const { return dynamic_cast<qwd::battlePage*>(game->setup->clc()); }

  // Opens the battle as an encounter does (against `party` when given) and,
  // with `waitForTurn`, waits for the first turn.
  void open(const std::string& party = "", bool waitForTurn = true) {
    if (!party.empty()) qwd::TempStore::setParamsForNextPage(platform::Record{{"partySIDOfEnemy", party}});
    game->autoPageChange(qwd::Pages::game_battle);
    ASSERT_TRUE(reach("gameBattlePage"));
    if (!waitForTurn) return;
    ASSERT_TRUE(loop.runUntil(
        [&] {
          driver.advance(10);
          return battle() && battle()->takesPresses();
        },
        20000))
        << "the first turn begins";
  }
};

}  // namespace testbattle
