/*
 * Checks how typed text becomes a player number, and how it is trimmed.
 */
#include "utils/friends/playerNumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The typed number as the search sends it.
TEST(PlayerNumberTest, TrimmedAndReadAsANumber) {
  EXPECT_EQ(qwd::playerNumber::read("012345678"), qwd::playerNumber::read("12345678"));
  EXPECT_EQ(qwd::playerNumber::read("012345678"), 12345678);
  EXPECT_EQ(qwd::playerNumber::read(" \r\n000000042\n "), 42);
  EXPECT_EQ(qwd::playerNumber::read("   "), 0) << "only spaces read as 0";
  // Trailing letters make the whole text NaN, not 12; NaN equals nothing, hence isnan.
  EXPECT_TRUE(std::isnan(qwd::playerNumber::read("12a")));
  EXPECT_EQ(qwd::playerNumber::trim(" 1 2 "), "1 2");
}

}  // namespace
