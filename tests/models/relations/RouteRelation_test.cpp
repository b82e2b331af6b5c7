/*
 * Builds a small catalogue of areas, places and routes from CSV text, then checks what Route
 * derives from its own columns and what RouteRelation rows write onto the routes. Relations change
 * routes that have already been built, so the fixture loads areas and places, builds the routes,
 * and the tests add relations last.
 */
#include "models/relations/RouteRelation.h"

#include <gtest/gtest.h>

#include "models/statics/Area.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"
#include "platform/core/Error.h"
#include "support/CatalogueRows.h"

namespace {

using namespace qwd;
using testsupport::buildAll;
using testsupport::loadCsv;

class RouteTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    loadCsv<Area>("staticID,name,index\nA1,一,1\nA2,二,2\n");
    loadCsv<Place>("staticID,name,areaSID,numInArea\nA1_P1,a,A1,0\nA1_P2,b,A1,1\nA1_P3,c,A1,2\nA1_P4,d,A1,3\n");
    loadCsv<Route>(
        "staticID,name,areaSID,numInArea,prevAreaSID,nextAreaSID,placeSIDsToTraceStr\n"
        "A2_R1,,A2,1,A1,,\n"
        "A1_R2,,A1,2,,A2,\"A1_P4,A1_P2,A1_P3\"\n"
        "A1_R1,,A1,1,,,\"[A1_P1, ghost, A1_P2]\"\n");
    buildAll<Route>();
  }
};

TEST_F(RouteTest, PlacesInNumberOrderAndSort) {
  auto r = Route::findOneBySID("A1_R2");
  // The column lists P4, P2, P3, whose numInArea are 3, 1, 2; the result is sorted to 1, 2, 3, so
  // A1_P2 comes first.
  EXPECT_EQ(r->placeNumsToTrace, (platform::Value::List{1, 2, 3}));
  EXPECT_EQ(r->placesToTrace[0]->staticID, "A1_P2");
  EXPECT_EQ(r->nextArea->staticID, "A2");
  EXPECT_FALSE(r->prevArea);
  // A key that names no place is left out and logged.
  EXPECT_EQ(Route::findOneBySID("A1_R1")->placeNumsToTrace, (platform::Value::List{0, 1}));
  EXPECT_TRUE(log.contains("ghost"));
  Route::sort();
  std::vector<std::string> order;
  for (const auto& x : Route::instances()) order.emplace_back(*x->staticID);
  // Sorted by area, then by numInArea; the CSV had them in the reverse order.
  EXPECT_EQ(order, (std::vector<std::string>{"A1_R1", "A1_R2", "A2_R1"}));
  EXPECT_FALSE(Route::findOneBySID("A1_R1")->nextRoute);
  EXPECT_FALSE(Route::findOneBySID("A1_R1")->nextRouteSID);
}

TEST_F(RouteTest, RelationWritesAllFourLinks) {
  loadCsv<RouteRelation>(
      "routeSID,prevRouteSID,nextRouteSID\n"
      "A1_R2,,A2_R1\n"
      "A2_R1,A1_R2,\n"
      "A1_R1,nowhere,A1_R2\n"
      "A1_R1,nowhere,\n");
  buildAll<RouteRelation>();
  auto a = Route::findOneBySID("A1_R2");
  auto b = Route::findOneBySID("A2_R1");
  EXPECT_EQ(a->nextRoute.get(), b.get());
  EXPECT_EQ(b->prevRoute.get(), a.get());
  EXPECT_EQ(a->prevRouteSID, "");
  // A1_R1's first row names A1_R2 as its next route, yet A1_R2 gets no previous one: a row writes
  // to its own route alone.
  EXPECT_FALSE(a->prevRoute);
  // The later row empties the next link set by the earlier; an unknown key
  // is written as text with a null row.
  auto c = Route::findOneBySID("A1_R1");
  EXPECT_EQ(c->nextRouteSID, "");
  EXPECT_FALSE(c->nextRoute);
  EXPECT_EQ(c->prevRouteSID, "nowhere");
  EXPECT_FALSE(c->prevRoute);
  EXPECT_TRUE(RouteRelation::dic().empty());
}

TEST_F(RouteTest, RelationNamingNoRouteFails) {
  log.clear();
  loadCsv<RouteRelation>("routeSID,prevRouteSID,nextRouteSID,extra\nA9_R9,,,x\n");
  EXPECT_TRUE(log.lines().empty());  // no column check for relations
  // An unknown previous or next key is tolerated, but a row whose own route does not exist fails
  // the build.
  EXPECT_THROW(buildAll<RouteRelation>(), platform::Error);
}

}  // namespace
