#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Promise.h"

namespace platform {
class BitmapData;
}

namespace qwd {

class Me;

// The characters of one story event as the story viewer lists them.
struct AppearanceGroup {
  struct Appearance {
    std::string staticID;
    std::string name_id;
    std::shared_ptr<platform::BitmapData> img;  // the default face, decoded
    double x = 0, y = 0;
    double width = 0, height = 0;
    std::string description;  // the description the player's story has reached
  };

  bool clear = false;  // the player has played the event
  std::vector<Appearance> array;
  double num = 0;  // running number of the group from 0

  // Decodes the default face of every character, then resolves with one
  // group per story event (catalogue order) that lists characters and
  // belongs to area `areaNumber` (an event without a place belongs to every
  // area). A character's description is number k, the largest that the
  // story events the player knows (opened or played) give it, 1 at least.
  // Rejects when a picture cannot be loaded.
  static platform::Promise<std::vector<AppearanceGroup>> getAppearanceObjects(double areaNumber, const Me* player);
};

}  // namespace qwd
