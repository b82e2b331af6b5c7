#pragma once

#include <string_view>

#include "ModifierRules.h"

namespace devserver {

// What the stand-in checks of the grants a won siege makes, before the
// modifier rules apply them. A clearing of a place opens the siege's thanks
// (kept in the caller's record under kSiegeKey, never sent to the client):
// crystal shards go to at most the four reinforcements a siege places, each
// once, never to the caller, 100 to a friend and 30 to another player. A
// one-time drop event (a place's static ID followed by "_getItem") is
// marked played once only. A refused request throws Refusal and changes
// nothing.
class SiegeRules {
 public:
  static constexpr const char* kSiegeKey = "_siege";
  static constexpr int kReinforcements = 4;

  static void check(std::string_view path, ModifierRules::Change& c);
};

}  // namespace devserver
