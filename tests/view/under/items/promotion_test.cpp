// The promotion: the materials in recipe order with the ones a promotion
// may not consume, the price, the promotion itself and its movie.
#include <gtest/gtest.h>

#include "CardTabFixture.h"
#include "support/LayoutCheck.h"
#include "utils/commentUtil.h"
#include "view/under/items/evolution.h"
#include "view/under/items/growup.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::Me;

// Opens the promotion page for a player who holds exactly the cards the recipe asks for, so that
// marking one of them as a favourite is enough to block it.
class Promotion : public testitems::CardTabFixture {
 protected:
  void SetUp() override {
    CardTabFixture::SetUp();
    useTasks({});
  }
  // Alice with a second hunter of the promoted kind (its recipe names the
  // kind itself) and `money`.
  void signIn(double money, bool favouriteTrainee = false) {
    auto rec = player(0, money);
    rec.at("cardObjsOwned").push(testplayers::ownedCard("alice-h2", "card0005-1"));
    // The flag is set inside the record, so this has to happen before the record is handed to the
    // sign-in.
    if (favouriteTrainee)
      for (auto& c : rec.at("cardObjsOwned").mutableList())
        if (c["cardOwnedID"].textOr("") == kTrainee2) c.set("isFavBool", 1.0);
    signInOffline(rec);
  }
  qwd::evolution& openPromotion() {
    return openReady<qwd::evolution>("evolutionPage", Record{{"select_item_type", "evo"}, {"select_item_id", kTopHunter}});
  }
};

TEST_F(Promotion, ThePriceAndTheMaterialsInRecipeOrder) {
  EXPECT_EQ(qwd::evolution::priceOf(50, 3), 15000);
  signIn(1000);
  auto& p = openPromotion();
  // Lacking money does not count here: with 1000 against a price of 6000 the promotion still
  // passes as possible, and only the press of the button answers with the dialog.
  EXPECT_TRUE(p.canPromote());
  EXPECT_EQ(driver.text("evolutionPage.cost_money"), "6000");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(driver.label("evolutionPage.thum" + std::to_string(i)), "have") << i;
  // Two hunters are owned and one of them is being promoted, which leaves 1. The two trainees fill
  // the next two entries, so their count is 2.
  EXPECT_EQ(driver.text("evolutionPage.count0"), "1") << "the promoted card is no material";
  EXPECT_EQ(driver.text("evolutionPage.count1"), "2");
  EXPECT_EQ(driver.text("evolutionPage.evo_max_level"), "40");
  EXPECT_EQ(driver.text("evolutionPage.evo_bslv"), "1/10");
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "cards-promotion"));
  driver.tap("evolutionPage.evoBtn");
  EXPECT_TRUE(shows(*clip, "昇格に必要なセレタが不足しております"));
  EXPECT_EQ(Me::my->cardsOwned().findOneByID(kTopHunter)->cardSID(), "card0005-1") << "nothing sent";
  driver.tapAt(320, 480);
  EXPECT_FALSE(shows(*clip, "昇格に必要なセレタが不足しております")) << "a tap closes the dialog";

  driver.tap("evolutionPage.thum1");
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::detail_item, qwd::Transition::left));
  EXPECT_EQ(handed().get("select_item_obj"), Value(kTrainee1));
  EXPECT_TRUE(qwd::TempStore::appDataItems.evo);
}

TEST_F(Promotion, AFavouriteIsNoMaterialAndThePageSaysWhy) {
  // Money is plentiful here, so the favourite alone can be the reason for the refusal.
  signIn(100000, true);
  auto& p = openPromotion();
  EXPECT_FALSE(p.canPromote());
  EXPECT_EQ(driver.label("evolutionPage.thum2"), "out");
  EXPECT_EQ(driver.label("evolutionPage.evoBtn"), "block");
  EXPECT_EQ(driver.text("evolutionPage.why"), qwd::evolution::kUnusable);
}

TEST_F(Promotion, APromotionConsumesOneCardPerEntryThenPlaysItsMovie) {
  signIn(10000);
  openPromotion();
  driver.tap("evolutionPage.evoBtn");
  // The page change comes only after the promotion has been answered, so the player is looked at
  // after this wait.
  ASSERT_TRUE(until([&] { return lastCall() == testsupport::pageChange(qwd::Pages::growup); }));
  const auto promoted = Me::my->cardsOwned().findOneByID(kTopHunter);
  ASSERT_TRUE(promoted) << "the card keeps its id";
  EXPECT_EQ(promoted->cardSID(), "card0005-2");
  for (const char* gone : {"alice-h2", kTrainee1, kTrainee2}) EXPECT_FALSE(Me::my->cardsOwned().findOneByID(gone)) << gone;
  // 10000 less the price of 6000.
  EXPECT_EQ(Me::my->money, 4000);
  // Kept before the page is torn down, because the movie page opened next needs it as its own
  // input.
  const Record toMovie = handed();
  page->endVisit();
  page->closeContents();
  page.reset();
  clip->removeFromParent();
  open<qwd::growup>("growupMc", toMovie);
  // The movie has to play through before the page moves on, hence the longer limit.
  ASSERT_TRUE(until([&] { return lastCall() == testsupport::pageChange(qwd::Pages::select_list); }, 30000));
  EXPECT_EQ(handed().get("select_item_type"), Value("evo"));
}

}  // namespace
