/*
 * Turns a route's list of place keys into an ordered path within its area. `build` resolves the
 * three areas, keeps the places that exist, sorts them and then copies out their numbers. The
 * links to the previous and next route are declared in the schema but are not touched by `build`.
 */
#include "models/statics/Route.h"

#include <algorithm>

#include "connector/Utils.h"
#include "models/statics/Area.h"
#include "models/statics/Place.h"

namespace qwd {

const Schema<Route>& Route::schema() {
  using F = Fields<Route>;
  using R = Route;
  using V = Convention;
  static const Schema<Route> s(collectionName,
                               {
                                   F::col("staticID", &R::staticID),
                                   F::col("name", &R::name),
                                   F::col("areaSID", &R::areaSID, V::Reference),
                                   F::col("numInArea", &R::numInArea),
                                   F::col("prevAreaSID", &R::prevAreaSID, V::Reference),
                                   F::col("nextAreaSID", &R::nextAreaSID, V::Reference),
                                   F::col("placeSIDsToTraceStr", &R::placeSIDsToTraceStr, V::ReferenceList),
                                   F::derived("prevRouteSID", &R::prevRouteSID),
                                   F::derived("nextRouteSID", &R::nextRouteSID),
                                   F::derived("prevRoute", &R::prevRoute),
                                   F::derived("nextRoute", &R::nextRoute),
                                   F::derived("area", &R::area),
                                   F::derived("prevArea", &R::prevArea),
                                   F::derived("nextArea", &R::nextArea),
                                   F::derived("placesToTrace", &R::placesToTrace),
                                   F::derived("placeNumsToTrace", &R::placeNumsToTrace),
                               });
  return s;
}

void Route::build() {
  area = ref<Area>(areaSID);
  prevArea = ref<Area>(prevAreaSID);
  nextArea = ref<Area>(nextAreaSID);
  // Starts afresh, so a repeated build does not double the path.
  placesToTrace.clear();
  for (auto& p : refList<Place>(placeSIDsToTraceStr)) {
    // Just references that resolved are moved into the list; the sort and the number loop below
    // dereference each entry and rely on this. An unresolved one is not moved, so its key is still
    // there for the log message.
    if (p) placesToTrace.push_back(std::move(p));
    else Utils::log("routes : " + staticID.value_or("") + " の placeSIDsToTraceStr にない場所があります " + p.key().value_or(""));
  }
  // Column order does not decide the path: places numbered 3, 1, 2 end up as 1, 2, 3.
  std::stable_sort(placesToTrace.begin(), placesToTrace.end(),
                   [](const Ref<Place>& a, const Ref<Place>& b) { return a->numInArea < b->numInArea; });
  // Taken after the sort, so entry i of `placeNumsToTrace` is the number of entry i of
  // `placesToTrace`.
  platform::Value::List nums;
  for (const auto& p : placesToTrace) nums.emplace_back(p->numInArea);
  placeNumsToTrace = std::move(nums);
}

// Area index 1 with `numInArea` 4 gives 1004. The area is looked up in the dictionary by key, so
// areas must be loaded before routes are sorted.
double Route::sortKey(const Route& r) {
  auto a = Area::fromDic(r.areaSID.value_or(""));
  return a ? a->index * 1000 + r.numInArea : kNaN;
}

}  // namespace qwd
