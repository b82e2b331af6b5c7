#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/app/EnemyEntry.h"
#include "platform/core/Promise.h"

namespace qwd {

class PartyOfEnemy;

// Turns enemy parties into the entries the battle pages read.
class EnemyEntryMaker {
 public:
  // The distinct enemies of some parties and, per party, the positions of
  // its enemies (slot order, empty slots skipped) among them.
  struct Decomposition {
    std::vector<std::vector<size_t>> indexes;
    std::vector<std::string> values;  // enemy staticIDs, in order of first appearance
  };

  // Parties [e1, e2] and [e2, e3] give values [e1, e2, e3] and indexes
  // [[0, 1], [1, 2]]; a party [e1, e1] gives [e1] and [[0, 0]]. A null party
  // gives an empty position list.
  static Decomposition decomposeIntoIndexesAndValues(const std::vector<std::shared_ptr<PartyOfEnemy>>& parties);
  // One new entry per staticID, in order; an id that names no enemy is
  // logged and left null.
  static std::vector<std::shared_ptr<EnemyEntry>> makeEntry(const std::vector<std::string>& enemySIDs);
  // Resolves once the detail picture and the icon of every entry are
  // decoded; rejects with the first picture that cannot be loaded.
  static platform::Promise<void> decodePictures(const std::vector<std::shared_ptr<EnemyEntry>>& entries);
  // One separate entry per enemy slot of the party (a repeated enemy gets
  // two), resolved once both pictures of each are decoded.
  static platform::Promise<std::vector<std::shared_ptr<EnemyEntry>>> getEntry(const PartyOfEnemy& party);
};

}  // namespace qwd
