/*
 * Draws whole numbers for decorations from one lazily seeded generator.
 */
#include "movies/DecorationRandom.h"

#include <cmath>

namespace qwd {

platform::SeededRandom& DecorationRandom::generator() {
  static platform::SeededRandom random(platform::SeededRandom::randomSeed());
  return random;
}

int DecorationRandom::between(int low, int high) {
  // For -40 to -21 the span is 20, so a draw of 0.5 gives -40 + 10 = -30.
  return low + static_cast<int>(std::floor(generator().next() * (high - low + 1)));
}

void DecorationRandom::resetClassState() { generator().reseed(platform::SeededRandom::randomSeed()); }

}  // namespace qwd
