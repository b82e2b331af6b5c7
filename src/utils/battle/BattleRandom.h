#pragma once

namespace qwd {

// The source of every random draw of the battle rules. The rules take one by
// reference, so a page passes a seeded generator and a test a scripted list.
class BattleRandom {
 public:
  virtual ~BattleRandom() = default;
  // The next uniform real in [0, 1).
  virtual double next() = 0;
  // A uniform whole number from 0 to 99: floor(next() × 100).
  int percent();
};

}  // namespace qwd
