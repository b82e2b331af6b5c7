/*
 * Drives the bottom tab menu through the fixture's facade and shell, and checks which tabs carry a
 * count badge, what it says and which page a press asks for. The menu reads the facade's counts
 * when it is created, when the player is replaced and, for the friends tab, when mail is loaded.
 * Each test keeps the menu in a local pointer, since dropping it ends its updates and its button
 * handlers.
 */
#include "view/ui/under_menu_ui.h"

#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/MenuFixture.h"

namespace {

using namespace platform;
using qwd::under_menu_ui;

class UnderMenuTest : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    clip = Library::instance().createAs<MovieClip>("underMenu");
    clip->setName("under");
    // Puts the clip's lower edge at 960: a clip 100 high lands at y 860.
    clip->setPosition(0, 960 - clip->height());
    layer->addChild(clip);
  }
  bool badgeShown(int tab) { return clip->child("c" + std::to_string(tab))->visible(); }
  std::string badge(int tab) { return clip->childAs<TextField>("c" + std::to_string(tab) + ".counter")->text(); }

  std::shared_ptr<MovieClip> clip;
};

TEST_F(UnderMenuTest, BadgesFollowTheCountsThroughThePlayersUpdates) {
  facade.members = 3;
  auto menu = under_menu_ui::create(clip, &facade, &shell);
  EXPECT_TRUE(badgeShown(1));
  EXPECT_EQ(badge(1), "3");
  struct Step {
    int members, cards, friends, messages;
    std::vector<int> shown;
    std::vector<std::string> texts;  // of tabs 1, 3, 4 when shown
  };
  // Tab 4 adds friends and messages, so 1 + 2 gives "3" in the third step and 0 + 4 gives "4" in
  // the last. The last step also has the badges of tabs 1 and 3 go away again, as a count of zero
  // hides a badge.
  const Step steps[] = {
      {0, 0, 0, 0, {}, {}},
      {2, 0, 0, 0, {1}, {"2", "", ""}},
      {2, 5, 1, 2, {1, 3, 4}, {"2", "5", "3"}},
      {0, 0, 0, 4, {4}, {"", "", "4"}},
  };
  for (const auto& s : steps) {
    facade.members = s.members;
    facade.cards = s.cards;
    facade.friends = s.friends;
    facade.messages = s.messages;
    // The player stays unchanged; the replacement alone must make the menu read the counts again.
    replacePlayer([](qwd::Me&) {});
    for (int tab = 0; tab < 6; ++tab) {
      bool expected = std::find(s.shown.begin(), s.shown.end(), tab) != s.shown.end();
      EXPECT_EQ(badgeShown(tab), expected) << "tab " << tab;
    }
    const int tabs[] = {1, 3, 4};
    for (size_t i = 0; i < s.texts.size(); ++i) {
      // An empty text stands for a hidden badge, whose text is not checked.
      if (!s.texts[i].empty()) {
        EXPECT_EQ(badge(tabs[i]), s.texts[i]);
      }
    }
  }
}

TEST_F(UnderMenuTest, TheFriendsBadgeFollowsAMailLoadWithoutANewPlayer) {
  facade.friends = 1;
  auto menu = under_menu_ui::create(clip, &facade, &shell);
  EXPECT_EQ(badge(4), "1");
  // The loaded number replaces the earlier one instead of adding to it: 1 + 2 gives 3, then 1 + 0
  // gives 1.
  facade.mailLoaded(2);
  EXPECT_EQ(badge(4), "3");
  facade.mailLoaded(0);
  EXPECT_EQ(badge(4), "1");
  menu->closeContents();
  facade.mailLoaded(5);
  EXPECT_EQ(badge(4), "1") << "a closed menu hears no more";
}

TEST_F(UnderMenuTest, TabsOpenTheHomePageOfTheirCategoryAndBadgesTakeNoPresses) {
  facade.members = 1;
  auto menu = under_menu_ui::create(clip, &facade, &shell);
  for (int i = 0; i < 6; ++i) driver.tap("menu.under.btn" + std::to_string(i));
  ASSERT_EQ(shell.pages.size(), 6u);
  const char* expected[] = {"game", "item", "shop", "gacha", "friend", "etc"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(shell.pages[i].num, 0);
    EXPECT_EQ(shell.pages[i].transition, "normal");
    EXPECT_EQ(shell.pages[i].category, expected[i]);
  }
  // A press on the badge of tab 1 reaches the tab below it.
  tapObject(clip->child("c1"));
  EXPECT_EQ(shell.pages.back().category, "item");

  // Six tabs and the press on the badge make seven pages; a handler left after closing would add
  // an eighth.
  menu->closeContents();
  driver.tap("menu.under.btn0");
  EXPECT_EQ(shell.pages.size(), 7u);
}

TEST_F(UnderMenuTest, ADroppedMenuIsNoLongerToldOrPressed) {
  auto menu = under_menu_ui::create(clip, &facade, &shell);
  menu.reset();
  facade.members = 4;
  // A subscription that outlived the menu would be called here on a destroyed object.
  EXPECT_NO_THROW(replacePlayer([](qwd::Me&) {}));
  EXPECT_FALSE(badgeShown(1));
  driver.tap("menu.under.btn2");
  EXPECT_TRUE(shell.pages.empty());
}

}  // namespace
