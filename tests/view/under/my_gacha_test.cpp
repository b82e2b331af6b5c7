/*
 * Opens the recruiting menu and the shop menu for an offline player and checks what they show and
 * where their buttons lead. Taps go through the stage driver, and the resulting page changes are
 * looked up in the calls recorded by the shell.
 */
#include "view/under/my_gacha.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "view/under/game/PageFixture.h"
#include "view/under/my_shop.h"

namespace {

using qwd::Me;

class TabMenusTest : public testgame::PageFixture {
 protected:
  // Searches the whole log, so a test may tap several buttons first and check them afterwards in
  // any order.
  bool called(const std::string& call) {
    return std::find(shell.calls.begin(), shell.calls.end(), call) != shell.calls.end();
  }
};

TEST_F(TabMenusTest, TheRecruitingMenuOffersTheAreaContractFromChapterTwoAndBadgesNewCards) {
  for (int chapter : {1, 2}) {
    SCOPED_TRACE(chapter);
    signInOffline({{"cardSIDsNotReadYetStr", "card0001-1,card0002-1,card0003-1"}});
    // Set on the signed-in player before the page opens. Chapters 1 and 2 lie on either side of
    // the limit.
    Me::my->currentChapter = chapter;
    auto& page = open<qwd::my_gacha>("myGacha");
    EXPECT_EQ(page.areaOffered(), chapter >= 2);
    for (const char* area : {"btn2", "atitle", "acptitle", "acp", "a_new_flg"})
      EXPECT_EQ(clip->child(area)->visible(), chapter >= 2) << area;
    EXPECT_FALSE(clip->findChild("btn0.c0")->visible());
    EXPECT_FALSE(clip->findChild("btn2.c0")->visible());
    // The badge is compared with the facade's own count, and its number is read only when that
    // count is above zero.
    EXPECT_EQ(clip->findChild("btn1.c0")->visible(), facade->numOfNewCards() > 0);
    if (facade->numOfNewCards() > 0) {
      EXPECT_EQ(driver.text("myGacha.btn1.c0.counter"), std::to_string(facade->numOfNewCards()));
    }
    driver.tap("myGacha.btn1");
    EXPECT_TRUE(called(testsupport::pageChange(qwd::Pages::k_gacha, qwd::Transition::left)));
    driver.tap("myGacha.gacha_top");
    ASSERT_TRUE(dialogBox(*clip)) << "the recruiter talks";
    page.endVisit();
    page.closeContents();
    EXPECT_FALSE(dialogBox(*clip));
    // The local reference named page hides the fixture's member, hence "this->". The reference is
    // dead after the reset and must not be used again.
    this->page.reset();
    clip->removeFromParent();
    // Without this the page change of chapter 1 would satisfy the check for chapter 2.
    shell.calls.clear();
  }
}

TEST_F(TabMenusTest, TheShopMenuLeadsToBothShopsAndShowsNoBadge) {
  signInOffline();
  open<qwd::my_shop>("myShop");
  EXPECT_EQ(driver.text("myShop.title"), "商店");
  EXPECT_EQ(driver.text("myShop.mt0"), "魔石屋");
  EXPECT_EQ(driver.text("myShop.mt1"), "部隊拡張");
  EXPECT_FALSE(clip->findChild("btn0.c0")->visible());
  EXPECT_FALSE(clip->findChild("btn1.c0")->visible());
  driver.tap("myShop.btn0");
  driver.tap("myShop.btn1");
  EXPECT_TRUE(called(testsupport::pageChange(qwd::Pages::point_shop_android, qwd::Transition::left)));
  EXPECT_TRUE(called(testsupport::pageChange(qwd::Pages::box_upgrade, qwd::Transition::left)));
  driver.tap("myShop.shop_top");
  ASSERT_TRUE(dialogBox(*clip));
}

}  // namespace
