/*
 * Scales mt19937 output to reals and keeps one shared generator, seeded at its first use; for
 * repeatable draws call useSeed before that, or resetShared after it.
 */
#include "platform/core/SeededRandom.h"

#include "platform/core/RandomSource.h"

namespace platform {

double SeededRandom::next() {
  // 32 random bits scaled by 2^-32 never reach 1.
  return static_cast<double>(engine_()) * (1.0 / 4294967296.0);
}

SeededRandom& SeededRandom::shared() {
  static SeededRandom instance(randomSeed());
  return instance;
}

void SeededRandom::resetShared() { shared().reseed(randomSeed()); }

uint32_t SeededRandom::randomSeed() { return RandomSource::seed(); }

}  // namespace platform
