/*
 * Checks that Dollar::f returns its text unchanged, markup and Japanese characters included, and
 * pins three locale names.
 */
#include "Dollar.h"

#include <gtest/gtest.h>

namespace qwd {
namespace {

TEST(Dollar, ReturnsTextsUnchanged) {
  EXPECT_EQ(Dollar::f(""), "");
  EXPECT_EQ(Dollar::f("<font color=\"#ff0000\">水晶片</font>が足りません"),
            "<font color=\"#ff0000\">水晶片</font>が足りません");
  EXPECT_EQ(Dollar::locale, "ja_JP");
  EXPECT_EQ(Dollar::en_US, "en_US");
  EXPECT_EQ(Dollar::fr_FR, "fr_FR");
}

}  // namespace
}  // namespace qwd
