/*
 * Maps four text columns to fields and lists staticID as derived, because afterColumns joins it
 * from filePath and ja_JP; a null part counts as empty text, so two nulls give "-".
 */
#include "models/statics/Label.h"

namespace qwd {

const Schema<Label>& Label::schema() {
  using F = Fields<Label>;
  static const Schema<Label> s(collectionName, {
                                                   F::col("filePath", &Label::filePath),
                                                   F::col("ja_JP", &Label::ja_JP),
                                                   F::col("en_US", &Label::en_US),
                                                   F::col("fr_FR", &Label::fr_FR),
                                                   F::derived("staticID", &Label::staticID),
                                               });
  return s;
}

}  // namespace qwd
