// // The area map's place menu and the story event of an uncleared place (see
// // toTheRoadThroughTheMap).
#include <gtest/gtest.h>

#include "Playthrough.h"

namespace playthrough {
namespace {

TEST_P(Playthrough, MapEventAndPlaceMenu) { walk(join(newPlayer(), toTheRoadThroughTheMap())); }

}  // namespace
}  // namespace playthrough
