#pragma once

#include "platform/display/Sprite.h"

namespace qwd {

// One cell of the skill-gesture grid: a 100 × 100 px square filled with red
// at alpha 0 (invisible, yet it takes pointer input) at (column × 100,
// row × 100); `index` = row × 6 + column.
class TraceCell : public platform::Sprite {
 public:
  static constexpr double kSize = 100;
  static constexpr int kColumns = 6;

  explicit TraceCell(int index);
  const int index;
};

}  // namespace qwd
