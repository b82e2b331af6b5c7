/*
 * Maps the eight text and eight face columns of a guide, links the row to its place and hands the
 * balloons out as pairs or as plain texts. Both forms come from `getPairs`, so entry i of
 * `toArray` is the text of pair i.
 */
#include "models/statics/Guide.h"

#include "models/statics/Columns.h"
#include "models/statics/Place.h"

namespace qwd {

const Schema<Guide>& Guide::schema() {
  using F = Fields<Guide>;
  using G = Guide;
  static const Schema<Guide> s(collectionName,
                               {
                                   F::col("placeSID", &G::placeSID, Convention::Reference),
                                   F::col("text1", &G::text1), F::col("text2", &G::text2), F::col("text3", &G::text3),
                                   F::col("text4", &G::text4), F::col("text5", &G::text5), F::col("text6", &G::text6),
                                   F::col("text7", &G::text7), F::col("text8", &G::text8),
                                   F::col("face1", &G::face1), F::col("face2", &G::face2), F::col("face3", &G::face3),
                                   F::col("face4", &G::face4), F::col("face5", &G::face5), F::col("face6", &G::face6),
                                   F::col("face7", &G::face7), F::col("face8", &G::face8),
                                   F::derived("staticID", &G::staticID),
                                   F::derived("place", &G::place),
                               });
  return s;
}

// The link is made from `placeSID`, the same column that `afterColumns` copies into the row's key.
void Guide::build() { place = ref<Place>(placeSID); }

std::vector<std::string> Guide::toArray() const {
  std::vector<std::string> out;
  for (const auto& [text, face] : getPairs()) out.push_back(text);
  return out;
}

std::vector<std::pair<std::string, std::string>> Guide::getPairs() const {
  // Both lists must name their columns in the same order, 1 to 8, or a text would be shown with
  // another balloon's face.
  return columns::balloonPairs({&text1, &text2, &text3, &text4, &text5, &text6, &text7, &text8},
                               {&face1, &face2, &face3, &face4, &face5, &face6, &face7, &face8});
}

}  // namespace qwd
