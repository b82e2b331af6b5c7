#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "models/dynamics/Situation.h"

namespace qwd {

// Lookups by id over a situation: every place state and every route state
// are listed once at construction, in area order and within an area in list
// order. The states stay shared with the situation, so a later change to a
// state shows here; an area, route or place added later does not.
class SituationWrapper {
 public:
  explicit SituationWrapper(std::shared_ptr<Situation> situation);

  const std::shared_ptr<Situation>& situation() const { return situation_; }

  // The first state with that id, or null.
  std::shared_ptr<Situation::AreaState> area(std::string_view areaSID) const;
  std::shared_ptr<Situation::RouteState> route(std::string_view routeSID) const;
  std::shared_ptr<Situation::PlaceState> place(std::string_view placeSID) const;
  // How many place states are cleared.
  double numOfPlacesCleared() const;
  // The support character's scene-event id; "01_radios" reads as "B_radios".
  std::string getSupportCharacter() const;

 private:
  std::shared_ptr<Situation> situation_;
  std::vector<std::shared_ptr<Situation::PlaceState>> places_;
  std::vector<std::shared_ptr<Situation::RouteState>> routes_;
};

}  // namespace qwd
