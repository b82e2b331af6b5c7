/*
 * Loads hints, resolves the areas they belong to and gives their lines back as balloons. The eight
 * line and eight face columns stay separate fields until getPairs joins them; toArray takes its
 * texts from those pairs, so both views agree on which lines count. The area filter works on the
 * rows that build resolved.
 */
#include "models/statics/Tip.h"

#include "models/statics/Area.h"
#include "models/statics/Columns.h"

namespace qwd {

const Schema<Tip>& Tip::schema() {
  using F = Fields<Tip>;
  using T = Tip;
  static const Schema<Tip> s(collectionName,
                             {
                                 F::col("staticID", &T::staticID),
                                 F::col("areaSIDsStr", &T::areaSIDsStr, Convention::ReferenceList),
                                 F::col("category", &T::category),
                                 F::col("line1", &T::line1), F::col("line2", &T::line2), F::col("line3", &T::line3),
                                 F::col("line4", &T::line4), F::col("line5", &T::line5), F::col("line6", &T::line6),
                                 F::col("line7", &T::line7), F::col("line8", &T::line8),
                                 F::col("face1", &T::face1), F::col("face2", &T::face2), F::col("face3", &T::face3),
                                 F::col("face4", &T::face4), F::col("face5", &T::face5), F::col("face6", &T::face6),
                                 F::col("face7", &T::face7), F::col("face8", &T::face8),
                                 F::derived("areaSIDs", &T::areaSIDs),
                                 F::derived("areas", &T::areas),
                             });
  return s;
}

void Tip::build() {
  areaSIDs = model_support::parseList(areaSIDsStr);
  areas = refList<Area>(areaSIDsStr);
}

std::vector<std::string> Tip::toArray() const {
  std::vector<std::string> out;
  // The face is dropped here; the order and the choice of lines are those of getPairs.
  for (const auto& [text, face] : getPairs()) out.push_back(text);
  return out;
}

std::vector<std::pair<std::string, std::string>> Tip::getPairs() const {
  // Lines and faces are matched by position, so both lists must keep the same order and length.
  return columns::balloonPairs({&line1, &line2, &line3, &line4, &line5, &line6, &line7, &line8},
                               {&face1, &face2, &face3, &face4, &face5, &face6, &face7, &face8});
}

Tip::Rows Tip::filterByAreaSID(std::string_view areaSID) {
  Rows out;
  // Entries may be null, hence the test before the identifier is read.
  for (const auto& t : instances())
    for (const auto& a : t->areas)
      if (a && a->staticID && *a->staticID == areaSID) {
        out.push_back(t);
        // Stops at the first match, so a tip that names the same area twice is listed once.
        break;
      }
  return out;
}

}  // namespace qwd
