#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "models/app/PartyObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

class cardImgController;
class dungeonEventController;

// The walkers of the step-event engine: somebody ahead, another player (a
// stranger offered as a friend, or a friend who may join the next battle)
// and the soldiers, who can be noticed, recruited and scouted. Runs on the
// engine's clips and dialogs; every event ends through the engine's
// `quitWalker`/`resetEvents`, a soldier's own trap, the escape or the
// scouted card's drop. Nothing it starts runs after `end` or destruction.
class meetingEvents {
 public:
  // `scope` is the engine's: what this starts binds through a child of it.
  meetingEvents(platform::CallbackScope& scope, dungeonEventController& engine);
  ~meetingEvents();
  meetingEvents(const meetingEvents&) = delete;
  meetingEvents& operator=(const meetingEvents&) = delete;

  // The walker silhouette fades in; in a dungeon another player is met at
  // once, elsewhere the approach question comes first.
  void hitWalker();
  // Another player: a friend by the active-friend chance, else a stranger.
  void meetFriend();
  void contactUser();
  void talkFriend();
  void addFriends();
  void contactFriend();
  void askReinforcementsFriend();
  void reinforcementsFriend();
  // A soldier: chosen among the floor's soldiers, then noticed or not.
  void meetSoldier(bool retry);
  void successScout();
  void connectSoldier();

  void end();

 private:
  void hitSoldier();
  void showLeader(const PartyObject& p);
  // The soldier's cards made owned and the first one dropped in.
  void scoutCards(const std::string& lotSID, int n, double expInitial);

  dungeonEventController& engine_;
  std::optional<PartyObject> met_;
  std::unique_ptr<cardImgController> cardImg_;
  std::shared_ptr<platform::DisplayObjectContainer> scouted_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
