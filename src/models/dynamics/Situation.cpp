/*
 * Converts the "situation" object of a user record into a Situation and back. Reading goes down
 * the tree, from the situation to its areas and from each area to its routes and places, and the
 * kind of a value is checked before its members are read. The labels handed to the checks grow
 * with the depth, so an error names the spot. Writing walks the same tree and produces the keys
 * that reading expects.
 */
#include "models/dynamics/Situation.h"

#include "connector/Utils.h"
#include "models/dynamics/WireValue.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

using platform::Error;
using platform::Value;

// An absent key gives a reference to one static empty list, which outlives the call, so callers
// can loop without a null check. A bad "routes" value in an area fails as
// "situation.areas[].routes : not a list".
const Value::List& listAt(const Value& owner, const char* key, const std::string& label) {
  static const Value::List none;
  const Value& v = owner[key];
  if (v.isNullish()) return none;
  if (!v.isList()) throw Error(label + "." + key + " : not a list");
  return v.asList();
}

const platform::Record& recordOf(const Value& v, const std::string& label) {
  if (!v.isRecord()) throw Error(label + " : not an object");
  return v.asRecord();
}

// A value that is not text, a number included, reads as an empty string instead of failing the
// whole situation.
std::string textAt(const platform::Record& r, const char* key) {
  const Value& v = r.get(key);
  return v.isText() ? v.asText() : std::string();
}

}  // namespace

Situation Situation::fromValue(const Value& value) {
  Utils::mustBeNotEmpty(value, "situation");
  // Called for its check alone; the result is dropped because the members are read through
  // `value`.
  recordOf(value, "situation");
  Situation s;
  const Value& events = value["storyEvents"];
  if (!events.isNullish()) {
    for (const auto& [id, played] : recordOf(events, "situation.storyEvents")) s.storyEvents[id] = WireValue::flag(played);
  }
  for (const Value& a : listAt(value, "areas", "situation")) {
    const auto& area = recordOf(a, "situation.areas[]");
    auto state = std::make_shared<AreaState>();
    state->areaSID = textAt(area, "areaSID");
    state->visited = WireValue::flag(area.get("visited"));
    for (const Value& r : listAt(a, "routes", "situation.areas[]")) {
      const auto& route = recordOf(r, "situation.areas[].routes[]");
      state->routes.push_back(std::make_shared<RouteState>(
          RouteState{textAt(route, "routeSID"), WireValue::flag(route.get("opened")), WireValue::flag(route.get("cleared"))}));
    }
    for (const Value& p : listAt(a, "places", "situation.areas[]")) {
      const auto& place = recordOf(p, "situation.areas[].places[]");
      state->places.push_back(std::make_shared<PlaceState>(PlaceState{
          textAt(place, "placeSID"), WireValue::flag(place.get("cleared")), WireValue::numberOrZero(place.get("missionNum"))}));
    }
    s.areas.push_back(std::move(state));
  }
  const Value& status = value["status"];
  // The record is taken whole, so keys that nothing here reads still go back out through toValue.
  if (!status.isNullish()) s.status = recordOf(status, "situation.status");
  return s;
}

// The flags of areas, routes and places go out as 1 or 0, while a story event goes out as the bool
// itself.
Value Situation::toValue() const {
  platform::Record events;
  for (const auto& [id, played] : storyEvents) events.set(id, Value(played));
  Value::List areaList;
  for (const auto& a : areas) {
    Value::List routes, places;
    for (const auto& r : a->routes)
      routes.emplace_back(platform::Record{{"routeSID", r->routeSID}, {"opened", r->opened ? 1 : 0}, {"cleared", r->cleared ? 1 : 0}});
    for (const auto& p : a->places)
      places.emplace_back(platform::Record{{"placeSID", p->placeSID}, {"cleared", p->cleared ? 1 : 0}, {"missionNum", p->missionNum}});
    areaList.emplace_back(platform::Record{{"areaSID", a->areaSID},
                                           {"visited", a->visited ? 1 : 0},
                                           {"routes", Value(std::move(routes))},
                                           {"places", Value(std::move(places))}});
  }
  return Value(platform::Record{{"storyEvents", Value(std::move(events))},
                                {"areas", Value(std::move(areaList))},
                                {"status", Value(status)}});
}

}  // namespace qwd
