#pragma once

#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace devserver {

// The training ranking: the players with more than 0 under a record key
// ("trainingBattleScore", "trainingBattleCombo"), best first, as the client
// judges a best record: by the key, and on a tie by the other key (a score
// tie by the combo, a combo tie by the score). A record of 0 (a failed
// trial stores its chain with a score of 0) ranks nobody under that key.
// Ranks count from 1 and stand in the record under the category, "Rank"
// and the key ("trainingBattleRankScore").
class RankingRules {
 public:
  // The players ranked under `category` + `key` ("Score" or "Combo").
  static std::vector<platform::Value> ranked(std::vector<platform::Value> everyone, const std::string& category,
                                             const std::string& key);
  // The server page `page` (from 1) of `perPage` ranks of the window of
  // `quantity` ranks from rank `from`, each with its rank in its record.
  static std::vector<platform::Value> window(const std::vector<platform::Value>& ranked, const std::string& category,
                                             const std::string& key, double from, double quantity, double page,
                                             double perPage);
  // The player's own rank under each key his record holds, written into it.
  static void addOwnRanks(platform::Value& own, const std::vector<platform::Value>& everyone);
};

}  // namespace devserver
