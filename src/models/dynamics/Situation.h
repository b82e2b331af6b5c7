#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace qwd {

// The signed-in player's map and story progress, as the "situation" of the
// own user record carries it. The area, route and place states are shared
// objects, so a lookup table made over them (SituationWrapper) sees later
// changes to a state.
struct Situation {
  struct RouteState {
    std::string routeSID;
    bool opened = false;
    bool cleared = false;
  };
  struct PlaceState {
    std::string placeSID;
    bool cleared = false;
    // The floor of the place's quest the player is on, from 0.
    double missionNum = 0;
  };
  struct AreaState {
    std::string areaSID;
    bool visited = false;
    std::vector<std::shared_ptr<RouteState>> routes;
    std::vector<std::shared_ptr<PlaceState>> places;
  };

  // Story event id -> true (played) or false (opened, not yet played).
  std::map<std::string, bool> storyEvents;
  std::vector<std::shared_ptr<AreaState>> areas;
  // "supportCharacter" and whatever else the server keeps there.
  platform::Record status;

  // Reads a situation object: "storyEvents" is {} when absent; "areas" and
  // the route and place lists are empty when absent. Throws platform::Error
  // ("situation : nullです", "situation.areas : not a list" ...) for a value
  // of the wrong kind.
  static Situation fromValue(const platform::Value& value);
  // The situation object again, keys as the server names them.
  platform::Value toValue() const;
};

}  // namespace qwd
