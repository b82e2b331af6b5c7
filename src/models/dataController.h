#pragma once

#include <memory>
#include <string>

#include "models/ModelManager.h"
#include "models/MenuFacade.h"

namespace qwd {

// The facade every page reads: made once by the shell when the master data
// has loaded, and reachable through `instance` by the parts built before it
// (the item box, the developer menu).
//
// It holds what the shell and the menu bars need: the class list, the
// current place's music and what the menu bars read.
class dataController : public MenuFacade {
 public:
  // The place object of the player's current place, as the shell reads it.
  struct PlaceObject {
    // The library sound name of the main music of the place's area.
    std::string mainBgmClass;
  };

  // Sets `instance`. Throws platform::Error "dataControllerは1回しかnewできません" while another
  // facade lives.
  explicit dataController(ModelManager::CollectionList classes);
  ~dataController() override;
  dataController(const dataController&) = delete;
  dataController& operator=(const dataController&) = delete;

  // The facade once constructed, null before (and after it ended).
  static dataController* instance;

  // Built anew on every read. The facade knows no player, so the place has
  // no music (an empty name plays silence).
  PlaceObject currentPlaceObject() const;

  // The counts behind the tab badges: nothing is new while no player is known.
  int numOfNewMembers() const override { return 0; }
  int numOfNewCards() const override { return 0; }
  int numOfNewFriends() const override { return 0; }
  int numOfNewMessages() const override { return 0; }
  // With no player known: nothing to refill, no areas to rebuild, chapter 1
  // with none of its story events played.
  platform::Promise<void> fillStaminaEveryTenMinutes() override;
  void updateAreaArrayDaily() override {}
  platform::Promise<ChapterView> getCurrentChapterObject() override;
  int getCountOfPlayedEventsIn(const std::vector<std::string>&) const override { return 0; }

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

  // ---- story and scene events (dataControllerStory.cpp)
 public:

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
