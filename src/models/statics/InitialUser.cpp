/*
 * Builds the record of a new offline player in two steps: `skelton` supplies the fixed values, and
 * `build` replaces the empty situation with one listing the areas, routes and places of a world.
 * That world comes from the source set by `setWorldSource` or, without one, from the master data
 * in memory. The master data must therefore be loaded before `build` is called, or the situation
 * lists no areas.
 */
#include "models/statics/InitialUser.h"

#include "models/statics/Area.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"

namespace qwd {

using platform::Record;
using platform::Value;

namespace {

std::function<InitialUser::World()>& worldSource() {
  // A function-local static is constructed at its first use, so setting a source does not depend
  // on the initialisation order of other files.
  static std::function<InitialUser::World()> source;
  return source;
}

// An owned card needs its bonus points to be read back: a new card has none.
Value ownedCard(const char* id, const char* cardSID, int expTotal) {
  return Record{{"cardOwnedID", id},        {"cardSID", cardSID},     {"expTotal", expTotal},
                {"bonusPoint", 0},          {"skillLevel", 1},        {"partySkillLevel", 1},
                {"trustPoint", 0},          {"isFavBool", 0},         {"hasBeenReadBool", 0},
                {"joinedAtStr", "2014/02/19 15:00:00"}};
}

Value item(const char* sid, int quantity) { return Record{{"itemSID", sid}, {"quantity", quantity}}; }

// The areas, routes and places of the master data in memory, each in the
// order of its collection.
InitialUser::World loadedWorld() {
  InitialUser::World world;
  for (const auto& area : Area::instances())
    if (area) world.areaSIDs.push_back(area->staticID.str());
  for (const auto& route : Route::instances())
    if (route) world.routes.emplace_back(route->areaSID.str(), route->staticID.str());
  for (const auto& place : Place::instances())
    if (place) world.places.emplace_back(place->areaSID.str(), place->staticID.str());
  return world;
}

}  // namespace

// An empty function tests false in `build`, which is how passing null restores the master data.
void InitialUser::setWorldSource(std::function<World()> source) { worldSource() = std::move(source); }

Value InitialUser::skelton() {
  Value::List teams;
  // Teams name cards by `cardOwnedID`, not `cardSID`, so each identifier used here must also
  // appear in `cardObjsOwned` below. "card0026-1-45" leads the first team and is the sole member
  // of the other seven.
  teams.push_back(Value::List{"card0026-1-45", "card0037-1-45", "card0007-1-45", "card0008-1-45", "card0009-1-45",
                              "card0012-1-45"});
  for (int i = 0; i < 7; ++i) teams.push_back(Value::List{"card0026-1-45"});
  // The starting position, place "A1_P1" in area "A1", matches the area that `build` marks visited
  // and the place it marks cleared. The potion count of 3 stands both in `itemsOwned` and in
  // `stuffs`, so a change to one leaves the other behind.
  return Record{
      {"nickName", nullptr},
      {"username", fixedUsername},
      {"password", fixedUsername},
      {"situation", Record{}},
      {"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P1"}}},
      {"cardObjsOwned", Value::List{ownedCard("card0037-1-45", "card0037-1", 1000),
                                    ownedCard("card0026-1-45", "card0026-1", 0),
                                    ownedCard("card0007-1-45", "card0007-1", 50),
                                    ownedCard("card0008-1-45", "card0008-1", 0),
                                    ownedCard("card0009-1-45", "card0009-1", 0),
                                    ownedCard("card0012-1-45", "card0012-1", 0),
                                    ownedCard("esa-dark-1-45", "esa-dark-1", 0)}},
      {"teamsOwned", Record{{"main", 0}, {"teams", std::move(teams)}}},
      {"itemsOwned", Value::List{item("crystal", 0), item("potion", 3), item("half_potion", 0),
                                 item("sp_potion", 0), item("half_sp_potion", 0)}},
      {"friends", Value::List{}},
      {"messageIDsRead", Value::List{}},
      {"messageIDsKept", Value::List{}},
      {"messageIDsHidden", Value::List{}},
      {"creditsPremium", 0},
      {"creditsFree", 0},
      {"bonusPoint", 0},
      {"cardBoxMax", 25},
      {"numLoggedInSeries", 0},
      {"numLoggedInTotal", 0},
      {"isDisabled", 0},
      {"isNpcBool", 0},
      {"num", 0},
      {"lastDateOfLoggedIn", "2014/01/31 12:00:00"},
      {"money", 0},
      {"numOfCrystals", 0},
      {"expTotal", 0},
      {"stamina", 20},
      {"cardSIDsNotReadYetStr", ""},
      {"stuffs", Record{{"potion", 3}}},
  };
}

Value InitialUser::build() { return build(worldSource() ? worldSource()() : loadedWorld()); }

// Groups the flat route and place lists under their areas, keeping the given order. Areas "A1" and
// "A2" with routes ("A1", "A1_R1") and ("A2", "A2_R1") give two area records of one route each,
// the first cleared 1 and the second cleared 0. A route or place whose area is not listed is left
// out, and an area without any gets empty lists.
Value InitialUser::build(const World& world) {
  Value::List areas;
  for (const std::string& areaSID : world.areaSIDs) {
    // Declared inside the loop, so every area starts with fresh lists after the previous ones were
    // moved away.
    Value::List routes, places;
    for (const auto& [area, routeSID] : world.routes) {
      if (area != areaSID) continue;
      routes.push_back(Record{{"routeSID", routeSID}, {"cleared", routeSID == "A1_R1" ? 1 : 0}, {"opened", 1}});
    }
    for (const auto& [area, placeSID] : world.places) {
      if (area != areaSID) continue;
      places.push_back(Record{{"placeSID", placeSID}, {"cleared", placeSID == "A1_P1" ? 1 : 0}, {"missionNum", 0}});
    }
    areas.push_back(Record{{"areaSID", areaSID},
                           {"visited", areaSID == "A1" ? 1 : 0},
                           {"routes", std::move(routes)},
                           {"places", std::move(places)}});
  }
  Value user = skelton();
  // Sets the whole situation at once, in place of the empty record from `skelton`.
  user.set("situation", Record{{"storyEvents", Record{}},
                               {"areas", std::move(areas)},
                               {"status", Record{{"supportCharacter", SUPPORT_CHARACTER}}}});
  return user;
}

}  // namespace qwd
