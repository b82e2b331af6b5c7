#include "view/under/friend/friends_list.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "utils/pagedList.h"
#include "view/under/friend/FriendPageFixture.h"
#include "view/under/friend/friend_detail_prof.h"

namespace {

using FriendListTest = testfriend::FriendPageFixture;

// The list counts the friends over its page size, one marker a page; a
// friend removed on his profile ("friend/remove", after the question) takes
// the player back, to a list without him: "0/" the page size, no row, no
// marker, no paging, and the sort popup still works.
TEST_F(FriendListTest, AFriendRemovedOnHisProfileLeavesTheList) {
  signUpPlayer();
  auto befriended = qwd::Me::my->makeRelationBetween("player-mio");
  ASSERT_TRUE(settle(befriended));
  const std::string size = platform::numberToText(qwd::Me::my->friendListMax());
  struct Case {
    size_t rows;
    size_t markers;
  };
  const auto check = [&](qwd::friends_list& list, const Case& c) {
    EXPECT_EQ(textOf("max_member"), std::to_string(c.rows) + "/" + size);
    EXPECT_EQ(list.rows().size(), c.rows);
    EXPECT_EQ(list.paging()->markers() ? list.paging()->markers()->numChildren() : 0u, c.markers);
    EXPECT_FALSE(clip->findChild("nextP")->visible());
    EXPECT_FALSE(clip->findChild("prevP")->visible());
  };

  auto& list = visit<qwd::friends_list>("friendsList");
  ASSERT_TRUE(until([&] { return list.rows().size() == 1; }));
  check(list, {1, 1});
  driver.advance(800);
  tapOn(list.rows()[0]->findChild("btn"));
  auto& profile = visit<qwd::friend_detail_prof>("friendDetailProf");
  ASSERT_TRUE(until([&] { return profile.ready(); }));
  tap("btn2");
  ASSERT_TRUE(dialogShows("この友人を削除しますか?"));
  tapDialog(*clip, "btn1");
  driver.advance(100);
  EXPECT_EQ(callsTo("friend/remove"), 0u) << "no keeps the friend";
  tap("btn2");
  yes();
  ASSERT_TRUE(until([&] { return lastCall("goBackPrev"); }));
  EXPECT_EQ(callsTo("friend/remove"), 1u);

  auto& empty = visit<qwd::friends_list>("friendsList");
  ASSERT_TRUE(until([&] { return empty.list().empty() && !textOf("max_member").empty(); }));
  check(empty, {0, 0});
  tap("sortBtn");
  auto choice = testsupport::findNamed(*clip, "btn2");
  ASSERT_TRUE(choice) << "the sort popup opens";
  tapOn(choice);
  EXPECT_EQ(qwd::LocalKVS::load("_sortConfig-friends_list").textOr(""), "lvheight");
}

}  // namespace
