#pragma once

#include <cstddef>

namespace platform {
class DisplayObjectContainer;
}

namespace qwd {

class gameMenuController;

// What the route navigator reaches of the area map page that made it.
class areaMapHost {
 public:
  virtual ~areaMapHost() = default;

  // Sets the area map of area `area` at place `place` (animated: from the
  // flat overview); the page then builds a new navigator.
  virtual void setMap(bool animate, size_t area, double place) = 0;
  // Plays the intro of area `area` and then sets its map at `place`.
  virtual void resetMap(size_t area, double place) = 0;
  // Switches between the area map and the world map; only while `ready`.
  virtual void invertMap() = 0;
  // The page's closing (saves the position); the quest start runs it before
  // it leaves the page.
  virtual void closeContents() = 0;
  // The ready flag (`block`): the page takes the world-map toggle.
  virtual bool ready() const = 0;
  // The picture layer of the area map, which holds the route markers.
  virtual platform::DisplayObjectContainer& pictureLayer() = 0;
  // The place menu of the page (`gmc`), on the page's lower clip, shared
  // with the navigator; null before the page's entry.
  virtual gameMenuController* placeMenu() = 0;
};

}  // namespace qwd
