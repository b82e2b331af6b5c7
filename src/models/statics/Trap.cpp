/*
 * Binds a trap row's five columns to fields; with no derived values, the type needs no `build` of
 * its own.
 */
#include "models/statics/Trap.h"

namespace qwd {

const Schema<Trap>& Trap::schema() {
  using F = Fields<Trap>;
  // Initialised once, on the first call; callers get a reference to that one object, which lives
  // until the program ends.
  static const Schema<Trap> s(collectionName, {
                                                  F::col("staticID", &Trap::staticID),
                                                  F::col("name", &Trap::name),
                                                  F::col("typeNumber", &Trap::typeNumber),
                                                  F::col("level", &Trap::level),
                                                  F::col("rank", &Trap::rank),
                                              });
  return s;
}

}  // namespace qwd
