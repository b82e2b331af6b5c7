/*
 * Turns a place, its cleared flag, the floor reached and the weekday into the values the panel
 * shows; a place that is no quest place gets only its title.
 */
#include "utils/placePanel.h"

#include <algorithm>

#include "platform/core/Value.h"
#include "utils/countText.h"

namespace qwd {

bool placePanel::isQuestPlace(const std::string& label) {
  return label == "road" || label == "dungeon" || label == "colosseo";
}

placePanel::Content placePanel::contentOf(const PlaceObject& place, bool cleared, double floorReached, int weekday) {
  Content content;
  content.title = place.name_id;
  content.questPanel = isQuestPlace(place.label);
  if (!content.questPanel) return content;
  const bool colosseo = place.label == "colosseo";
  content.clearShown = cleared;
  if (cleared) {
    content.barWidth = BAR_WIDTH;
  } else if (!place.mission.empty() && floorReached > 0) {
    // Floor 3 of 4 missions gives 3 * 80 / 4 = 60. The empty test rules out a division by zero.
    content.barWidth = std::min(BAR_WIDTH, floorReached * BAR_WIDTH / static_cast<double>(place.mission.size()));
  }
  content.st = colosseo ? "-" : countText(place.st, Rounding::None);
  content.labelFrame = place.label;
  // The second modulo keeps a negative weekday in range: -1 gives 6 + 1 = 7.
  if (colosseo) content.ciconFrame = ((weekday % 7) + 7) % 7 + 1;
  return content;
}

}  // namespace qwd
