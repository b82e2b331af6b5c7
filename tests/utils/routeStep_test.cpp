// The next and prev buttons along a route.
#include "utils/routeStep.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using qwd::routeStep;

struct StepCase {
  std::set<double> cleared;
  size_t p;
  bool next, prev;
};

TEST(routeStepTest, AStepIsOfferedWhereEitherPlaceIsCleared) {
  const std::vector<double> route{0, 1, 2, 3};
  const StepCase cases[] = {
      // Cleared places followed by uncleared ones: up to the first uncleared.
      {{0, 1}, 0, true, false},
      {{0, 1}, 1, true, true},
      {{0, 1}, 2, false, true},
      {{0, 1}, 3, false, false},
      // ... unless the place after it is cleared.
      {{0, 2}, 1, true, true},
      // Nothing cleared: no step at all.
      {{}, 1, false, false},
      // Past the route: neither.
      {{0, 1, 2, 3}, 4, false, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.p << ", " << c.cleared.size() << " cleared");
    const auto cleared = [&](double place) { return c.cleared.count(place) > 0; };
    EXPECT_EQ(routeStep::showsNext(route, c.p, cleared), c.next);
    EXPECT_EQ(routeStep::showsPrev(route, c.p, cleared), c.prev);
  }
}

TEST(routeStepTest, ASegmentIsSolidWhereAStepIsPossible) {
  struct Case {
    bool place;
    std::optional<bool> previous;
    double alpha;
  };
  const Case cases[] = {{true, std::nullopt, 1},  {false, std::nullopt, 0.5}, {false, true, 1},
                        {true, false, 1},         {false, false, 0.5}};
  for (const Case& c : cases) {
    EXPECT_EQ(routeStep::segmentAlpha(c.place, c.previous), c.alpha);
  }
}

}  // namespace
