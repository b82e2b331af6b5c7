#pragma once

#include <string_view>

#include "ModifierRules.h"

namespace devserver {

// What the stand-in checks of the grants a won siege makes, before the
// modifier rules apply them. Clearing a place ("story/clearPoint", the
// siege's first step) makes it the castle whose thanks come next; each
// castle keeps the thanks it has given (in the caller's record under
// kSiegeKey, never sent to the client), whatever other places are cleared
// in between: crystal shards go to at most the four reinforcements a siege
// places, each once for each castle, never to the caller, 100 to a friend
// and 30 to another player. Thanks the castle has given already are refused
// with the status USED (kUsed), which no retry changes. A one-time drop
// event (a place's static ID followed by "_getItem") is marked played once
// only. A refused request throws Refusal and changes nothing.
class SiegeRules {
 public:
  static constexpr const char* kSiegeKey = "_siege";
  static constexpr int kReinforcements = 4;
  static constexpr const char* kUsed = "USED";

  static void check(std::string_view path, ModifierRules::Change& c);
};

}  // namespace devserver
