/*
 * Follows a search by player number from the page to the friend request. Numbers are typed into a
 * search window, a hit appears as a result row, and that row's button sends the request or shows
 * why it is refused. The window closes after a sent request and has to be opened again for the
 * next search.
 */
#include "view/under/friend/friend_search.h"

#include <gtest/gtest.h>

#include "utils/friends/friendRequestRules.h"
#include "view/under/friend/FriendPageFixture.h"

namespace {

using SearchPageTest = testfriend::FriendPageFixture;

// The own number, the search by a typed number (zeros in front do not
// count), the request from the result row through the request rules.
TEST_F(SearchPageTest, FindsAPlayerByNumberAndAsksHim) {
  signUpPlayer();
  auto& page = visit<qwd::friend_search>("friendSearch");
  EXPECT_EQ(textOf("id"), qwd::Me::my->userNumberAsString());
  EXPECT_EQ(textOf("id").size(), 9u);
  tap("searchBtn");
  ASSERT_TRUE(page.window());
  auto field = page.window()->childAs<platform::TextField>("sname");
  // Captures the field by reference, so assigning the new window's field to it further down is
  // enough for the same helper to search there.
  auto find = [&](const std::string& typed) {
    field->setText(typed);
    tapOn(page.window()->findChild("btn0"));
    driver.advance(50);
  };
  find("");
  EXPECT_TRUE(dialogShows(qwd::friend_search::EMPTY));
  tapOn(dialogBox(*clip));
  find("000000011");
  ASSERT_TRUE(until([&] { return page.result() != nullptr; }));
  EXPECT_EQ(textIn(*page.result(), "name_id"), "ミオ");
  EXPECT_EQ(textIn(*page.result(), "id"), "player-mio");
  // A well-formed number of nine digits that no player holds; the miss must also clear the row
  // left by the hit before it.
  find("999999998");
  ASSERT_TRUE(until([&] { return dialogShows(qwd::friend_search::NOT_FOUND); }))
      << callsTo("player/loadByUserNumbers") << " " << shell.calls.size() << " " << (page.result() ? "row" : "none");
  EXPECT_FALSE(page.result()) << "the earlier result is gone";
  EXPECT_TRUE(page.window()) << "the window stays open";
  tapOn(dialogBox(*clip));
  // The blank and the line break are ignored: this finds the same player as 000000011.
  find(" 11\n");
  ASSERT_TRUE(until([&] { return page.result() != nullptr; }));
  tapOn(page.result()->findChild("btn1"));
  ASSERT_TRUE(until([&] { return dialogShows(qwd::friend_search::SENT); }));
  EXPECT_FALSE(page.window());
  EXPECT_EQ(callsTo("messages/send"), 1u);
  tapOn(dialogBox(*clip));

  tap("searchBtn");
  ASSERT_TRUE(page.window());
  field = page.window()->childAs<platform::TextField>("sname");
  // Searching for oneself succeeds; the refusal comes at the request button, and the send count
  // stays at 1.
  find(qwd::Me::my->userNumberAsString());
  ASSERT_TRUE(until([&] { return page.result() != nullptr; }));
  tapOn(page.result()->findChild("btn1"));
  EXPECT_TRUE(dialogShows(qwd::friendRequestRules::SELF)) << "the same rules on this road";
  EXPECT_EQ(callsTo("messages/send"), 1u);
  tapOn(dialogBox(*clip));
  tap("prevBtn");
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::my_friend, qwd::Transition::right)));
}

}  // namespace
