#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace qwd {

// The template of a new player in the offline mode: a user record with seven
// owned cards, eight teams, a few items and a situation built from the
// master data loaded at the moment of `build`. Class-level only.
class InitialUser {
 public:
  InitialUser() = delete;

  // The user name and password of the template (the same 8-character text):
  // the setting "fixedUsername", copied in at start-up.
  static inline std::string fixedUsername;

  // The support character of a new situation (the radio scene event).
  static constexpr const char* SUPPORT_CHARACTER = "B_radios";

  // The parts of the loaded master data that a new situation lists, each in
  // the order of its collection.
  struct World {
    std::vector<std::string> areaSIDs;
    std::vector<std::pair<std::string, std::string>> routes;  // (areaSID, routeSID)
    std::vector<std::pair<std::string, std::string>> places;  // (areaSID, placeSID)
  };
  // Where `build` takes the world from in place of the master data in
  // memory (a test seam); null goes back to the master data.
  static void setWorldSource(std::function<World()> source);

  // The template with an empty situation.
  static platform::Value skelton();

  // The template with its situation rebuilt from the current world (the
  // areas, routes and places loaded at the moment of the call): every
  // area unvisited, route uncleared but opened and place uncleared, except
  // area "A1" visited, route "A1_R1" and place "A1_P1" cleared; the support
  // character SUPPORT_CHARACTER. Every call gives a fresh record.
  static platform::Value build();
  static platform::Value build(const World& world);
};

}  // namespace qwd
