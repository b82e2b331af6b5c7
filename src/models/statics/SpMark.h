#pragma once

#include <memory>
#include <vector>

#include "models/Field.h"

namespace qwd {

// The mark of the special attacks of an attack collection that has them (a
// card's battle attacks, the siege party attacks): the column `isSp`, 1 for
// a special, and the specials themselves. `Self` is the record class.
template <class Self>
struct SpMark {
  double isSp = kNaN;

  // The special attacks (`isSp` equal to 1), in collection order.
  static std::vector<std::shared_ptr<Self>> sp() {
    std::vector<std::shared_ptr<Self>> out;
    for (const auto& r : Self::instances())
      if (r->isSp == 1) out.push_back(r);
    return out;
  }
};

}  // namespace qwd
