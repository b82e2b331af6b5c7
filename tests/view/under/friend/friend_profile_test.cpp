#include "view/under/friend/friend_profile.h"

#include <gtest/gtest.h>

#include "view/under/friend/FriendPageFixture.h"

namespace {

using GreetingPageTest = testfriend::FriendPageFixture;

// The own greeting: set after the question, shown again on the next visit;
// back drops an edited text.
TEST_F(GreetingPageTest, TheOwnGreetingIsSetAndShownAgain) {
  signUpPlayer();
  visit<qwd::friend_profile>("friendProfile");
  EXPECT_EQ(textOf("ex"), qwd::friend_profile::EX);
  clip->childAs<platform::TextField>("body")->setText("<i>よろしく</i>");
  tap("btn0");
  ASSERT_TRUE(dialogShows(qwd::friend_profile::ASK));
  yes();
  ASSERT_TRUE(until([&] { return lastCall("goBackPrev"); }));
  EXPECT_EQ(qwd::Me::my->greetingForOthers(), "<i>よろしく</i>");
  visit<qwd::friend_profile>("friendProfile");
  EXPECT_EQ(textOf("body"), "<i>よろしく</i>");
  clip->childAs<platform::TextField>("body")->setText("ちがう");
  tap("prevBtn");
  EXPECT_EQ(qwd::Me::my->greetingForOthers(), "<i>よろしく</i>");
  EXPECT_EQ(callsTo("users/setGreetingForOthers"), 1u);
}

}  // namespace
