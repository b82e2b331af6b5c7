/*
 * Gives a cell its pointer area and derives its place from its index alone.
 */
#include "view/under/tutorial/lesson/TraceCell.h"

namespace qwd {

TraceCell::TraceCell(int index) : index(index) {
  graphics().beginFill(0xFF0000, 0);
  graphics().drawRect(0, 0, kSize, kSize);
  graphics().endFill();
  // Index 8 gives column 2 and, by integer division, row 1: (200, 100).
  setX((index % kColumns) * kSize);
  setY((index / kColumns) * kSize);
}

}  // namespace qwd
