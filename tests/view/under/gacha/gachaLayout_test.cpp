// Every recruiting and shop page as a person sees it: no text on another,
// nothing off the screen, every button captioned.
#include <gtest/gtest.h>

#include <functional>

#include "support/LayoutCheck.h"
#include "view/under/game/PageFixture.h"
#include "view/under/gacha/a_gacha.h"
#include "view/under/gacha/gacha.h"
#include "view/under/gacha/gacha_detail.h"
#include "view/under/gacha/gacha_new.h"
#include "view/under/gacha/gacha_result.h"
#include "view/under/gacha/k_gacha.h"
#include "view/under/my_gacha.h"
#include "view/under/my_shop.h"
#include "view/under/shop/box_upgrade.h"

namespace {

class GachaLayoutTest : public testgame::PageFixture {
 protected:
  // Ends the visit before the page object goes and takes the clip off the stage last, so the next
  // page is not laid out over this one.
  void close() {
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
};

TEST_F(GachaLayoutTest, EveryPageReadsAsAGame) {
  useTasks({});
  // 90 shards pay for three normal draws but not for an area draw at 150, so both the price and
  // the shortage panels get laid out.
  signInOffline({{"numOfCrystals", 90}, {"creditsFree", 12}});
  qwd::Me::my->currentChapter = 2;
  // The cards are picked before the table is walked, because the result page's lambda reads picked
  // by reference.
  auto picked = facade->pickAndGetCardObject("gacha-free", 3);
  ASSERT_TRUE(settle(picked));
  struct Case {
    const char* name;
    // Each open call has a different page type; wrapping them as functions lets one loop handle
    // them all.
    std::function<void()> open;
  };
  const Case cases[] = {
      {"myGacha", [&] { open<qwd::my_gacha>("myGacha"); }},
      {"gachaPage", [&] { open<qwd::gacha>("gachaPage"); }},
      {"k_gachaPage", [&] { open<qwd::k_gacha>("k_gachaPage"); }},
      {"a_gachaPage", [&] { open<qwd::a_gacha>("a_gachaPage"); }},
      {"gachaNewPage", [&] { open<qwd::gacha_new>("gachaNewPage"); }},
      {"gachaResultPage",
       [&] {
         qwd::drawResultParams p;
         p.mode = "normal";
         p.timesToPlay = 3;
         p.gachaDataArray = picked.value();
         p.handOn();
         openOnHandedParams<qwd::gacha_result>("gachaResultPage");
       }},
      {"myShop", [&] { open<qwd::my_shop>("myShop"); }},
      {"boxUpgrade", [&] { open<qwd::box_upgrade>("boxUpgrade"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    // Long enough for the slowest sequence here: three result cards at 1.5 s a tick take 4.5 s,
    // and the panel's rise about 1.1 s more.
    driver.advance(6000);
    EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, std::string("gacha_") + c.name));
    close();
  }
}

}  // namespace
