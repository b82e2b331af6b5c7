#include "view/under/friend/profileCard.h"

#include <gtest/gtest.h>

namespace {

// A team total over 6, halves rounded up.
TEST(ProfileCardTest, TeamTotalsOverSixRoundHalfUp) {
  const std::pair<double, double> cases[] = {{1000, 167}, {999, 167}, {3, 1}, {2, 0}, {0, 0}, {6, 1}};
  for (auto [total, shown] : cases) EXPECT_EQ(qwd::profileCard::perSix(total), shown) << total;
}

}  // namespace
