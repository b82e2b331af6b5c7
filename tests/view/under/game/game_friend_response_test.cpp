#include "view/under/game/game_friend_response.h"

#include <gtest/gtest.h>

#include "view/under/game/PageFixture.h"
#include "view/under/game/game_detail_response.h"

namespace {

using ResponsePagesTest = testgame::PageFixture;

// The response list shows its title and the back button only (its list is
// always empty); its back leads to the tavern.
TEST_F(ResponsePagesTest, TheEmptyListShowsItsTitleAndLeadsBackToTheTavern) {
  auto& list = open<qwd::game_friend_response>("gameFriendResponse");
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), qwd::game_friend_response::TITLE);
  EXPECT_FALSE(clip->findChild("nextP")->visible());
  EXPECT_FALSE(clip->findChild("prevP")->visible());
  EXPECT_EQ(list.shownRows(), 0u);
  EXPECT_FALSE(named(*clip, "pageCounter0")) << "no page markers";
  tapOn(clip->findChild("prevBtn"));
  ASSERT_FALSE(shell.calls.empty());
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::game_bar, qwd::Transition::right));
}

// The detail with no entry at the chosen index leaves its fields as they
// are; its reply button does nothing and its back leads to the list.
TEST_F(ResponsePagesTest, TheDetailWithoutAnEntryKeepsItsFieldsAndLeadsBackToTheList) {
  qwd::TempStore::appData.at("game").mutableRecord().set("select_item_id", 0.0);
  open<qwd::game_detail_response>("gameDetailResponse");
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), qwd::game_detail_response::TITLE);
  EXPECT_EQ(clip->childAs<platform::TextField>("subject")->text(), "");
  EXPECT_EQ(clip->childAs<platform::TextField>("discription")->text(), "");
  const size_t before = shell.calls.size();
  tapOn(clip->findChild("resBtn"));
  EXPECT_EQ(shell.calls.size(), before) << "the reply button does nothing";
  tapOn(clip->findChild("prevBtn"));
  ASSERT_FALSE(shell.calls.empty());
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::game_friend_response, qwd::Transition::right));
}

}  // namespace
