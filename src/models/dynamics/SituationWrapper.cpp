/*
 * Answers lookups by id with linear searches over the shared states of one situation; the
 * constructor flattens the nested routes and places so that those searches need no walk through
 * the areas.
 */
#include "models/dynamics/SituationWrapper.h"

#include "models/statics/SceneEvent.h"

namespace qwd {

// A null situation is replaced by an empty one, so the methods can dereference `situation_`
// without a check.
SituationWrapper::SituationWrapper(std::shared_ptr<Situation> situation)
    : situation_(situation ? std::move(situation) : std::make_shared<Situation>()) {
  for (const auto& a : situation_->areas) {
    places_.insert(places_.end(), a->places.begin(), a->places.end());
    routes_.insert(routes_.end(), a->routes.begin(), a->routes.end());
  }
}

// Searches the situation's own area vector, unlike route and place, which search the lists made at
// construction.
std::shared_ptr<Situation::AreaState> SituationWrapper::area(std::string_view areaSID) const {
  for (const auto& a : situation_->areas)
    if (a->areaSID == areaSID) return a;
  return nullptr;
}

std::shared_ptr<Situation::RouteState> SituationWrapper::route(std::string_view routeSID) const {
  for (const auto& r : routes_)
    if (r->routeSID == routeSID) return r;
  return nullptr;
}

std::shared_ptr<Situation::PlaceState> SituationWrapper::place(std::string_view placeSID) const {
  for (const auto& p : places_)
    if (p->placeSID == placeSID) return p;
  return nullptr;
}

double SituationWrapper::numOfPlacesCleared() const {
  double n = 0;
  for (const auto& p : places_) n += p->cleared ? 1 : 0;
  return n;
}

std::string SituationWrapper::getSupportCharacter() const {
  const auto& v = situation_->status.get("supportCharacter");
  std::string id = v.isText() ? v.asText() : std::string();
  return id == "01_radios" ? std::string(SceneEvent::ID_B_radios) : id;
}

}  // namespace qwd
