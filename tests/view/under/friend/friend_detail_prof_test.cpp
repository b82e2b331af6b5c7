/*
 * Walks a friend's detail page through its two uses against the test server. A player is
 * befriended and opened from the friend list, the favourite mark is set and released while the
 * remove button is tried, and the large card and compose page follow. A second visit then shows
 * the sender of a friend request. The subject of each visit reaches the page through shared
 * memory, by the tap on the list row or by the mail the test stores.
 */
#include "view/under/friend/friend_detail_prof.h"

#include <gtest/gtest.h>

#include "view/under/friend/FriendPageFixture.h"
#include "view/under/friend/friends_list.h"
#include "view/under/friend/profileCard.h"

namespace {

using qwd::TempStore;
using FriendProfileTest = testfriend::FriendPageFixture;

// A friend chosen in the list: marked read on opening, the favourite mark
// blocks and frees the remove button at once, the large card comes and
// goes; a request's sender is only shown.
TEST_F(FriendProfileTest, FriendModeMarksReadAndTheFavouriteGuardsRemoval) {
  signUpPlayer();
  auto befriended = qwd::Me::my->makeRelationBetween("player-mio");
  ASSERT_TRUE(settle(befriended));
  EXPECT_EQ(facade->numOfNewFriends(), 1);
  auto& list = visit<qwd::friends_list>("friendsList");
  ASSERT_TRUE(until([&] { return list.rows().size() == 1; }));
  EXPECT_EQ(textOf("main_title"), "友人");
  driver.advance(800);
  tapOn(list.rows()[0]->findChild("btn"));
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::friend_detail_prof, qwd::Transition::left)));

  auto& page = visit<qwd::friend_detail_prof>("friendDetailProf");
  ASSERT_TRUE(until([&] { return page.ready(); }));
  EXPECT_EQ(textOf("page_title"), "友人詳細");
  EXPECT_EQ(textOf("name_id"), "ミオ");
  // Opening the page is what sends the call; the count of new friends falls from 1 to 0 without a
  // further request by the test.
  EXPECT_EQ(callsTo("friend/markRead"), 1u);
  EXPECT_EQ(facade->numOfNewFriends(), 0);
  EXPECT_EQ(textOf("btnText0"), "お気に入りに追加");
  tap("btn0");
  ASSERT_TRUE(dialogShows("お気に入りに追加しますか？"));
  yes();
  ASSERT_TRUE(until([&] { return textOf("btnText0") == "お気に入りを解除"; }));
  EXPECT_EQ(clip->childAs<platform::MovieClip>("btn2")->currentLabel(), "block");
  tap("btn2");
  EXPECT_FALSE(dialogBox(*clip)) << "a favourite cannot be removed";
  tap("btn0");
  yes();
  ASSERT_TRUE(until([&] { return textOf("btnText0") == "お気に入りに追加"; }));
  tap("btn2");
  EXPECT_TRUE(dialogBox(*clip)) << "free to remove at once";
  // Declining leaves him a friend, so the steps below still have their subject.
  tapDialog(*clip, "btn1");

  tap("img");
  ASSERT_TRUE(page.card()->largeOpen());
  tapOn(named(*clip, "largeClose"));
  EXPECT_FALSE(page.card()->largeOpen());
  EXPECT_TRUE(lastCall("inUnderMenuWithSoundReset"));
  tap("btn1");
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::send_mail, qwd::Transition::left)));
  ASSERT_TRUE(TempStore::appDataFriend.selectedFriend);

  // The row holds just an id and the request flag, so the name expected below cannot come from the
  // mail itself.
  qwd::MessageRow request;
  request.user_id = "player-ken";
  request.autho = true;
  TempStore::appDataFriend.mail = request;
  // Taken before the visit, because the friend's visit has already added a call; the check
  // compares against this count, not zero.
  const size_t marks = callsTo("friend/markRead");
  auto& requester = visit<qwd::friend_detail_prof>("friendDetailProf");
  ASSERT_TRUE(until([&] { return requester.ready(); }));
  EXPECT_EQ(textOf("page_title"), "申請者詳細");
  EXPECT_EQ(textOf("name_id"), "ケン");
  EXPECT_FALSE(clip->findChild("btn0")->visible());
  EXPECT_FALSE(clip->findChild("btn2")->visible());
  EXPECT_EQ(callsTo("friend/markRead"), marks) << "nothing is sent for a requester";
}

}  // namespace
