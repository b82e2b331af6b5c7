/*
 * Checks the arithmetic that places a row of friends: the page each one falls on, how far the row
 * shifts for that page, and where thumbs and buttons stand. Adding rowX(page) to a place in the
 * row gives its place on the 640 wide screen. The siege form uses its own formula on a single
 * page.
 */
#include "utils/friendRowLayout.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct PagingCase {
  size_t friends;
  int lastPage;
};

class FriendRowLayout : public ::testing::TestWithParam<PagingCase> {};

// Every friend stands inside the window when its page is shown, pages hold
// five, and the arrows never lead to an empty page.
TEST_P(FriendRowLayout, EveryFriendIsReachableFiveToAPage) {
  const auto& c = GetParam();
  const qwd::friendRowLayout row(c.friends);
  EXPECT_EQ(row.lastPage(), c.lastPage);
  EXPECT_FALSE(row.showPrev(0));
  EXPECT_EQ(row.showNext(0), c.lastPage > 0);
  // A single page is both first and last, so it shows no arrow at all.
  EXPECT_TRUE(row.showPrev(c.lastPage) || c.lastPage == 0);
  EXPECT_FALSE(row.showNext(c.lastPage));
  for (size_t i = 0; i < c.friends; ++i) {
    SCOPED_TRACE(i);
    const int page = row.pageOf(i);
    EXPECT_LE(page, row.lastPage());
    const double onScreen = row.thumbX(i) + row.rowX(page);
    // The button starts further left than the thumb, so it is the one tested against the left
    // edge, and the thumb's right side against the other.
    EXPECT_GE(row.buttonX(i) + row.rowX(page), 0);
    EXPECT_LE(onScreen + 2 * qwd::friendRowLayout::kThumbHalfWidth, 640);
    // Spacing is compared only within a page; the first friend of a page has no neighbour there.
    if (i % 5 != 0) {
      EXPECT_DOUBLE_EQ(row.thumbX(i) - row.thumbX(i - 1), 125);
    }
  }
  for (int page = 0; page <= row.lastPage(); ++page) {
    int onPage = 0;
    for (size_t i = 0; i < c.friends; ++i) onPage += row.pageOf(i) == page;
    // With no friends there is still one page, holding nobody, so the bound drops to -1 to let a
    // count of 0 pass.
    EXPECT_GT(onPage, c.friends == 0 ? -1 : 0) << page;
    EXPECT_LE(onPage, 5) << page;
  }
}

INSTANTIATE_TEST_SUITE_P(Friends, FriendRowLayout,
                         ::testing::Values(PagingCase{0, 0}, PagingCase{1, 0}, PagingCase{2, 0}, PagingCase{3, 0},
                                           PagingCase{4, 0}, PagingCase{5, 0}, PagingCase{6, 1}, PagingCase{10, 1},
                                           PagingCase{11, 2}),
                         [](const auto& info) { return std::to_string(info.param.friends); });

TEST(FriendRowLayout, AOnePageRowIsCentred) {
  const qwd::friendRowLayout one(1);
  // The thumb is 80 wide, so centring it gives 320 - 40.
  EXPECT_DOUBLE_EQ(one.thumbX(0), 280);
  EXPECT_DOUBLE_EQ(one.buttonX(0), 275);
  const qwd::friendRowLayout five(5);
  // The left margin equals the right one when the first thumb's left edge and the last one's right
  // edge add up to the screen width.
  EXPECT_DOUBLE_EQ(five.thumbX(0) + five.thumbX(4) + 80, 640);
}

}  // namespace

namespace {

// The siege's friend requests (one to four players) stand at
// x = 320 − 50 n + 125 i − 40, their buttons 5 px further left.
TEST(FriendRowLayout, TheSiegeRequestsStandAtTheirOwnPlaces) {
  struct Case {
    size_t players;
    std::vector<double> thumbs;
  };
  // For four players the first thumb is at 320 - 200 - 40 = 80, and the others follow 125 apart.
  const Case cases[] = {{1, {230}}, {2, {180, 305}}, {4, {80, 205, 330, 455}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players);
    const qwd::friendRowLayout row(c.players, qwd::friendRowLayout::Form::Siege);
    EXPECT_EQ(row.lastPage(), 0);
    for (size_t i = 0; i < c.players; ++i) {
      EXPECT_DOUBLE_EQ(row.thumbX(i), c.thumbs[i]) << i;
      EXPECT_DOUBLE_EQ(row.buttonX(i), c.thumbs[i] - 5) << i;
    }
  }
}

}  // namespace
