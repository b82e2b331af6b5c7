#pragma once

#include <cstdint>

#include "platform/core/SeededRandom.h"
#include "utils/battle/BattleRandom.h"

namespace qwd {

// The battle's draws from a seeded generator of its own: the same seed gives
// the same battle.
class SeededBattleRandom : public BattleRandom {
 public:
  explicit SeededBattleRandom(uint32_t seed) : generator_(seed) {}
  // Seeded from the client's random source (repeatable when it is).
  SeededBattleRandom() : generator_(platform::SeededRandom::randomSeed()) {}

  double next() override { return generator_.next(); }

 private:
  platform::SeededRandom generator_;
};

}  // namespace qwd
