#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/MenuFacade.h"
#include "models/ModelManager.h"
#include "models/app/AppearanceGroup.h"
#include "models/app/AreaObject.h"
#include "models/app/ChallengeEntry.h"
#include "models/app/EnemyEntry.h"
#include "models/app/EnemyObject.h"
#include "models/app/PlaceExplanation.h"
#include "models/app/PlaceObject.h"
#include "models/app/SceneEventObject.h"
#include "models/app/SpeechObject.h"

namespace qwd {

class Battle;
class PartyOfEnemy;
class Route;
class StoryEvent;

// The facade every page reads: made once by the shell when the master data
// has loaded, and reachable through `instance` by the parts built before it
// (the item box, the developer menu).
//
// It holds what the shell and the menu bars need: the class list, the
// current place's music and what the menu bars read.
class dataController : public MenuFacade {
 public:
  // Sets `instance`. Throws platform::Error "dataControllerは1回しかnewできません" while another
  // facade lives.
  explicit dataController(ModelManager::CollectionList classes);
  ~dataController() override;
  dataController(const dataController&) = delete;
  dataController& operator=(const dataController&) = delete;

  // The facade once constructed, null before (and after it ended).
  static dataController* instance;

  // The counts behind the tab badges: nothing is new while no player is known.
  int numOfNewMembers() const override { return 0; }
  int numOfNewCards() const override { return 0; }
  int numOfNewFriends() const override { return 0; }
  int numOfNewMessages() const override { return 0; }
  // With no player known: nothing to refill, no areas to rebuild.
  platform::Promise<void> fillStaminaEveryTenMinutes() override;
  void updateAreaArrayDaily() override {}

  const ModelManager::CollectionList& classes() const { return classes_; }

  // ---- cards and parties (dataControllerCards.cpp)
 public:

  // ---- card growth (dataControllerGrowth.cpp)
 public:

  // ---- card draws (dataControllerDraws.cpp)
 public:

  // ---- items and trades (dataControllerItems.cpp)
 public:

  // ---- other players, friends and mail (dataControllerFriends.cpp)
 public:

  // ---- places, areas, routes and enemies (dataControllerPlaces.cpp)
 public:
  // The place object of the player's position, built anew on every read
  // (after the colosseum challenge has been chosen, so that its floors and
  // boss follow it). An empty city-form object (no music) while nobody is
  // signed in or the position names no place. Throws platform::Error as
  // PlaceObjectBuilder::getPlaceObject does.
  PlaceObject currentPlaceObject() const;
  // The place object of `placeSID`, built anew; throws platform::Error for
  // a place the master data does not hold, or as getPlaceObject does.
  PlaceObject getThePlaceObject(const std::string& placeSID) const;
  // The battle form of `battleToGo` at the player's position; nothing (the
  // empty record) without a battle or without a known position.
  std::optional<PlaceObject> currentPlaceObjectForBattle(const Battle* battleToGo) const;

  // The map status of the signed-in player (see MapProgress); nobody signed
  // in has nothing opened, visited or cleared.
  double area_num() const;
  double point_num() const;
  bool isRouteOpened(const std::string& routeSID) const;
  bool isAreaVisited(const std::string& areaSID) const;
  bool isRouteCleared(const Route& route) const;
  bool isRouteCleared(const std::string& routeSID) const;
  bool isPointCleared(const std::string& placeSID) const;

  // Every area by `index`, built at construction and replaced whole by each
  // rebuild (`updateAreaArray`).
  std::vector<AreaObject> areaArray;
  // A freshly built area list (AreaArrayBuilder::makeAreaArray): a place
  // whose master data cannot be built is logged and left out.
  std::vector<AreaObject> makeAreaArray() const;
  // False when `areaArray` holds no place that could be built: the client
  // has nothing to play.
  bool hasPlayablePlace() const;

  // Today's colosseum challenges (weekday of the device clock), computed
  // for the signed-in player.
  std::vector<ChallengeEntry> getChallengeListArray() const;
  // One entry per enemy slot of `party` (no sharing), both pictures of each
  // decoded.
  platform::Promise<std::vector<std::shared_ptr<EnemyEntry>>> getEntry(const PartyOfEnemy& party) const;
  // The enemies the bestiary shows, in catalogue order, pictures loaded:
  // those with an area that is "A1" or has a cleared route.
  platform::Promise<std::vector<std::shared_ptr<EnemyObject>>> getMonsterDataArray() const;
  // The player's current chapter (at least 1; chapter 1 while nobody is
  // signed in) with its picture decoded. Rejects when the chapter row is
  // missing or its picture cannot be loaded.
  platform::Promise<ChapterView> getCurrentChapterObject() override;

  // ---- story and scene events (dataControllerStory.cpp)
 public:
  // How many of the story events (staticIDs) the signed-in player has
  // played; 0 for an empty list or while nobody is signed in.
  int getCountOfPlayedEventsIn(const std::vector<std::string>& storyEvents) const override;
  // The story events playable now at the player's position whose scene
  // type is `sceneType` ("open", "basecamp", "city", "bar", "training",
  // "guild"), in catalogue order; whether they meet their conditions is left
  // to the scene chooser. Each event's diagnosis goes to the debug trace.
  std::vector<std::shared_ptr<StoryEvent>> getCommingEvents(const std::string& sceneType) const;
  // The object a town scene plays for `event` (see SceneEventObject).
  SceneEventObject getSceneEventObjectToGo(const StoryEvent& event) const;
  // Scene type -> number of events that would start now at `placeSID`.
  std::map<std::string, int> getNumOfEventsPlayableOnThePlace(const std::string& placeSID) const;
  // The lines of talk `talkSID`, in catalogue order (none for an unknown
  // talk).
  std::vector<SpeechObject> getTalk(const std::string& talkSID) const;
  // One list of lines per tip of the area, in catalogue order.
  std::vector<std::vector<SpeechObject>> getTipArraysOfTheArea(const std::string& areaSID) const;
  // The base camp's place explanations, built once at construction by
  // `makePlaceExpricateArray`; their `played` flags live for the run.
  std::vector<PlaceExplanation> placeExpricateArray;
  // One entry per guide in catalogue order (a guide whose place the master
  // data lacks is logged and left out).
  std::vector<PlaceExplanation> makePlaceExpricateArray() const;
  // The story viewer's character groups of area `areaNumber`.
  platform::Promise<std::vector<AppearanceGroup>> getAppearanceObjects(double areaNumber) const;

  // ---- tasks (dataControllerTasks.cpp)
 public:

  // ---- training (dataControllerTraining.cpp)
 public:

  // ---- composed player actions (dataControllerActions.cpp)
 public:

  // ---- sign-in completion and stamina by time (dataControllerLogin.cpp)
 public:

 private:
  ModelManager::CollectionList classes_;
};

}  // namespace qwd
