#pragma once

#include <optional>
#include <string>

#include "models/app/PlaceObject.h"

namespace qwd {

// What the route navigator's place panel shows for a place: the quest
// panel for a road, dungeon or colosseum place, the town panel for a city
// or a port.
class placePanel {
 public:
  struct Content {
    bool questPanel = false;
    std::string title;  // the button's text: the place's name
    // Quest panel only.
    bool clearShown = false;
    double barWidth = 0;  // the progress bar, BAR_WIDTH when full
    std::string st;       // the stamina text
    std::string labelFrame;
    std::optional<int> ciconFrame;  // the colosseum's weekday icon, 1 (Sunday) to 7
  };

  static constexpr double BAR_WIDTH = 80;

  static bool isQuestPlace(const std::string& label);

  // The panel of `place`: `cleared` whether the player has cleared it,
  // `floorReached` his floor there, `weekday` today's weekday (0 for Sunday).
  static Content contentOf(const PlaceObject& place, bool cleared, double floorReached, int weekday);
};

}  // namespace qwd
