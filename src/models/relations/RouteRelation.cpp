/*
 * Links a route to its neighbours from a "routerels" row. `build` resolves three ids to routes,
 * then copies the previous and next links, as ids and as references, into the route of `routeSID`.
 */
#include "models/relations/RouteRelation.h"

#include "platform/core/Error.h"

namespace qwd {

const Schema<RouteRelation>& RouteRelation::schema() {
  using F = Fields<RouteRelation>;
  using R = RouteRelation;
  static const Schema<RouteRelation> s(collectionName,
                                       {
                                           F::col("routeSID", &R::routeSID, Convention::Reference),
                                           F::col("prevRouteSID", &R::prevRouteSID, Convention::Reference),
                                           F::col("nextRouteSID", &R::nextRouteSID, Convention::Reference),
                                           F::derived("staticID", &R::staticID),
                                           F::derived("thisRoute", &R::thisRoute),
                                           F::derived("prevRoute", &R::prevRoute),
                                           F::derived("nextRoute", &R::nextRoute),
                                       },
                                       true);
  return s;
}

void RouteRelation::build() {
  thisRoute = ref<Route>(routeSID);
  prevRoute = ref<Route>(prevRouteSID);
  nextRoute = ref<Route>(nextRouteSID);
  // The check stands ahead of the first write through the reference, so a failing row changes this
  // relation object but no route.
  if (!thisRoute)
    throw platform::Error("routerels : routeSID \"" + routeSID.value_or("") + "\" に当たるルートがありません");
  Route& r = *thisRoute;
  // Written without a test for empty columns, so a later row for the same route replaces both
  // directions, even one it leaves unset.
  r.nextRouteSID = nextRouteSID;
  r.nextRoute = nextRoute;
  r.prevRouteSID = prevRouteSID;
  r.prevRoute = prevRoute;
}

}  // namespace qwd
