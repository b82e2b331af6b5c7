#pragma once

#include <cstdint>
#include <random>

namespace platform {

// A seeded pseudo-random generator yielding reals in [0, 1). The same seed
// gives the same sequence on every run. `shared` is one class-level
// generator that several parts of the client draw from, first seeded from
// RandomSource; each instance is otherwise independent.
class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}

  void reseed(uint32_t seed) { engine_.seed(seed); }
  // The next real in [0, 1).
  double next();

  static SeededRandom& shared();
  // Reseeds the shared generator from RandomSource, as at its first use.
  static void resetShared();

  // A whole number drawn uniformly from [0, 16777215) by the plain random
  // source (RandomSource::seed).
  static uint32_t randomSeed();

 private:
  std::mt19937 engine_;
};

}  // namespace platform
