/*
 * Declares the columns of the card experience curve and turns the loaded rows into two lookup
 * tables, keyed by experience key and then growth type. The schema does double duty: it describes
 * the columns, and `makeArrayOfExp` finds the number fields through it by composed names.
 * `ceilings` then reads the finished table without altering it.
 */
#include "models/statics/Growth.h"

#include "models/consts/Rarity.h"
#include "models/consts/TypeOfGrowth.h"

namespace qwd {

const Schema<Growth>& Growth::schema() {
  using F = Fields<Growth>;
  using G = Growth;
  // Each macro adds three columns per key, and the `#K` text must spell the member name exactly,
  // since `makeArrayOfExp` looks fields up by these strings.
  static const Schema<Growth> s(collectionName, {
    F::col("level", &G::level),
#define QWD_GROWTH_EXP(K)                                        \
  F::col("expOfRegular" #K, &G::expOfRegular##K),                \
      F::col("expOfFastSlow" #K, &G::expOfFastSlow##K),          \
      F::col("expOfSlowFast" #K, &G::expOfSlowFast##K),
#define QWD_GROWTH_TOTAL(K)                                      \
  F::col("expTotalOfRegular" #K, &G::expTotalOfRegular##K),      \
      F::col("expTotalOfFastSlow" #K, &G::expTotalOfFastSlow##K), \
      F::col("expTotalOfSlowFast" #K, &G::expTotalOfSlowFast##K),
    QWD_GROWTH_KEYS(QWD_GROWTH_EXP) QWD_GROWTH_KEYS(QWD_GROWTH_TOTAL)
#undef QWD_GROWTH_EXP
#undef QWD_GROWTH_TOTAL
    F::derived("staticID", &G::staticID),
  });
  return s;
}

void Growth::afterColumns() { staticID = platform::numberToText(level); }

void Growth::makeArrayOfExp() {
  Table ceil;
  Table diff;
  std::vector<std::string> keys(Rarity::all.begin(), Rarity::all.end());
  // ESA2 has columns of its own but is added by hand to the keys taken from `Rarity::all`.
  keys.emplace_back("ESA2");
  const auto& s = schema();
  const std::shared_ptr<const Rows> rows = sharedInstances();
  for (const auto& key : keys) {
    for (std::string_view type : TypeOfGrowth::all) {
      // Key "SSR" with type "Regular" gives "expTotalOfRegularSSR"; a name the schema lacks yields
      // a null field pointer, not a failure here.
      const auto* total = s.field("expTotalOf" + std::string(type) + key);
      const auto* within = s.field("expOf" + std::string(type) + key);
      ceil[key][std::string(type)] = Column(rows, total ? total->number : nullptr, true);
      diff[key][std::string(type)] = Column(rows, within ? within->number : nullptr, false);
    }
  }
  expCeilOfEachLevel = std::move(ceil);
  arrayOfExpDiff = std::move(diff);
}

const Growth::Column& Growth::ceilings(std::string_view key, std::string_view growthType) {
  static const Column none;
  // Uses `find`, because `operator[]` would insert empty entries; the reference returned for a hit
  // lasts only until the tables are rebuilt.
  auto k = expCeilOfEachLevel.find(std::string(key));
  if (k == expCeilOfEachLevel.end()) return none;
  auto t = k->second.find(std::string(growthType));
  return t == k->second.end() ? none : t->second;
}

std::vector<double> Growth::getParamArray(const platform::Record&) { return std::vector<double>(6, 0.0); }

}  // namespace qwd
