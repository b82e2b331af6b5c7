#include "utils/battle/BattleRandom.h"

#include <algorithm>
#include <cmath>

namespace qwd {

int BattleRandom::percent() {
  // A source that strays to 1.0 must still yield a whole number below 100.
  return std::clamp(static_cast<int>(std::floor(next() * 100)), 0, 99);
}

}  // namespace qwd
