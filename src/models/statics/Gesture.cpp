/*
 * Maps the columns of a gesture row to its fields and turns the cell text into a list of numbers.
 */
#include "models/statics/Gesture.h"

#include "models/statics/Columns.h"

namespace qwd {

const Schema<Gesture>& Gesture::schema() {
  using F = Fields<Gesture>;
  static const Schema<Gesture> s(collectionName, {
                                                     F::col("staticID", &Gesture::staticID),
                                                     F::col("name", &Gesture::name),
                                                     F::col("pathStr", &Gesture::pathStr, Convention::NumberList),
                                                     F::derived("path", &Gesture::path),
                                                 });
  return s;
}

// The name "pathStr" is passed along with the text; `path` is wholly derived, so changing
// `pathStr` later needs another `build`.
void Gesture::build() { path = columns::numberList(pathStr, "pathStr"); }

}  // namespace qwd
