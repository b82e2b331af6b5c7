#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/app/AreaObject.h"

namespace qwd {

// The ways from a place of the area map into a neighbouring area: the link
// forward at the last place of a route (`next_area`) and the link back at
// the first place (`prev_area`), the area link the navigator offers, and
// what crossing it does.
class placeLinks {
 public:
  using AreaQuery = std::function<bool(const std::string& areaSID)>;
  using RouteQuery = std::function<bool(const std::string& routeSID)>;

  // One link: the linked area, the linked route in it (-1 when the master
  // data names none, or one the area does not hold) and the arrival place,
  // the linked route's first place for a link forward, its last for a link
  // back.
  struct Target {
    size_t area = 0;
    int route = -1;
    std::optional<double> arrival;
    // A link forward into an area the player has not visited.
    bool firstVisit = false;
  };
  struct Links {
    std::optional<Target> next;  // the place ends a route with a `next_area`
    std::optional<Target> prev;  // the place begins a route with a `prev_area`
  };
  // The area link button to offer: its target and the frame of its title.
  struct Offer {
    Target target;
    bool forward = false;
    const char* frame() const { return forward ? "next" : "prev"; }
  };
  // What a press on the area link does: the area and place the player lands
  // on, the area to mark visited first ("story/markAreaVisited"), and
  // whether the area intro plays instead of a plain change of map.
  struct Crossing {
    size_t area = 0;
    double place = 0;
    std::optional<std::string> areaToMark;
    bool intro = false;
  };

  // The links of place `place` of area `areaIndex` over the routes of that
  // area, in route order (the last match of each kind decides). A link to an
  // area outside `areas` counts as none.
  static Links lookUp(const std::vector<AreaObject>& areas, size_t areaIndex, double place,
                      const AreaQuery& isAreaVisited);

  // The area link of the shown place: at a cleared place the link forward
  // (or, without one, the link back); at a place not cleared only the link
  // back, and never at a city or a port. Offered only when the linked route
  // is opened.
  static std::optional<Offer> offer(const std::vector<AreaObject>& areas, const Links& links, bool placeCleared,
                                    const std::string& label, const RouteQuery& isRouteOpened);

  // The crossing of `offer`: the intro plays only for a first visit forward
  // into an area that has intro pictures.
  static Crossing crossing(const std::vector<AreaObject>& areas, const Offer& offer, const AreaQuery& hasAreaBeenVisited);
};

}  // namespace qwd
