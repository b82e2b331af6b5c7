#pragma once

#include "platform/core/SeededRandom.h"

namespace qwd {

// The generator of the decorative particle clips: a class-level generator of
// its own, so that decorations never shift the draws of the game's shared
// generator.
class DecorationRandom {
 public:
  DecorationRandom() = delete;

  // A whole number from `low` to `high`, both included.
  static int between(int low, int high);
  // Reseeds the generator from the random source, as at its first use.
  static void resetClassState();

 private:
  static platform::SeededRandom& generator();
};

}  // namespace qwd
