/*
 * Checks the bonus texts that a leader card gets from its job and its stars. Each table row goes
 * through leaderTitle on a card with just those two fields set, and the star count has a test of
 * its own.
 */
#include "utils/leaderSpTitle.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

qwd::CardObject leader(const char* style, const char* stars) {
  qwd::CardObject c;
  c.style = style;
  c.stars = stars;
  return c;
}

struct BonusCase {
  const char* style;
  const char* stars;
  Texts texts;
};

class LeaderTitle : public ::testing::TestWithParam<BonusCase> {};

TEST_P(LeaderTitle, FollowsTheJobAndStarsTable) {
  const auto& c = GetParam();
  EXPECT_EQ(qwd::leaderSpTitle().leaderTitle(leader(c.style, c.stars)), c.texts);
}

// A fighter gains 0.1 a star here, 1.1 at one and 1.3 at three. A job without a bonus gives two
// empty texts, whereas a card without stars gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Jobs, LeaderTitle,
    ::testing::Values(BonusCase{"fighter", "★", {"全兵士攻撃力", "1.1倍"}},
                      BonusCase{"fighter", "★★★", {"全兵士攻撃力", "1.3倍"}},
                      BonusCase{"knight", "★★★★★★", {"全兵士防御力", "1.6倍"}},
                      BonusCase{"priest", "★", {"移動時自動回復", "(100/1)"}},
                      BonusCase{"priest", "★★★★★★", {"移動時自動回復", "(50/1)"}},
                      BonusCase{"wizard", "★★★★★", {"SP回復量", "2倍"}},
                      BonusCase{"wizard", "★★★★★★", {"SP回復量", "2.2倍"}},
                      BonusCase{"thief", "★★", {"全兵士毒耐性", "4倍"}},
                      BonusCase{"hunter", "★★★★★★", {"全兵士麻痺耐性", "12倍"}},
                      BonusCase{"sage", "★★", {"", ""}},
                      BonusCase{"fighter", "", {}},  // ESA and SH carry no stars
                      BonusCase{"fighter", "SH", {}}));

TEST(LeaderTitle, CountsOnlyTheStarSign) {
  // ★ and ☆ differ in the last of their three UTF-8 bytes, so the whole sign must be compared:
  // three match here.
  EXPECT_EQ(qwd::leaderSpTitle::starsOf("★☆★x★"), 3);
  EXPECT_EQ(qwd::leaderSpTitle::starsOf(""), 0);
}

}  // namespace
