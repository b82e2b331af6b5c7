/*
 * Follows a purchase of stones through the page, a scripted store and the server: the store is
 * started, its inventory is read, the packs are listed, a purchase is credited, and only then is
 * it consumed. That order lets an interrupted purchase be found in the inventory and finished on a
 * later visit. The fixture installs a FakeBilling whose answers are scripted per operation, and
 * the tests read its request log, the server's call log, the notices and the player's credits. The
 * first press of a pack in a visit opens the age window instead of buying, so the tests press once
 * more to purchase.
 */
#include "view/under/shop/point_shop_android.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device/Devices.h"
#include "platform/device/FakeBilling.h"
#include "support/StoreProof.h"
#include "view/under/game/PageFixture.h"

namespace {

using platform::BillingResult;
using platform::FakeBilling;
using qwd::Me;
using qwd::point_shop_android;
using Op = FakeBilling::Operation;

class PointShopTest : public testgame::PageFixture {
 protected:
  std::shared_ptr<FakeBilling> billing = std::make_shared<FakeBilling>();
  // Held by pointer so that a test can end the scope and install another store before opening the
  // next page.
  std::unique_ptr<platform::Devices::Scope> devices;

  void SetUp() override {
    PageFixture::SetUp();
    // The fake store signs its purchases with the test key, so that they can be checked as proofs
    // when they are credited.
    billing->setSigningKey(testsupport::storeKey().privatePem);
    // The entries are out of quantity order, two prices contain a comma and one price is empty, so
    // that sorting, price clean-up and the dropping of a pack each have something to act on.
    billing->setCatalogue({{"magicstone30", "¥3,000", "魔石30個"},
                           {"magicstone1", "¥100", "魔石1個"},
                           {"magicstone10", "¥1,000", "魔石10個"},
                           {"magicstone60", "", "魔石60個"}});
    platform::DeviceSet set;
    set.billing = billing;
    devices = std::make_unique<platform::Devices::Scope>(set);
  }
  // The base goes first, so that the fake devices are still installed while it tears down.
  void TearDown() override {
    PageFixture::TearDown();
    devices.reset();
  }
  point_shop_android& openShop() { return open<point_shop_android>("pointShopAndroid"); }
  // This page's notices are looked up under the shell's menu, not under the page's own clip.
  std::shared_ptr<platform::DisplayObjectContainer> notice() { return dialogBox(*shell.menu); }
  // False when no notice is up, so it can be polled by until before the notice appears.
  bool noticeSays(const std::string& text) { return notice() && shows(*notice(), text); }
  void tapNotice() { tapOn(notice()); }
  bool called(const std::string& call) {
    return std::find(shell.calls.begin(), shell.calls.end(), call) != shell.calls.end();
  }
  std::vector<Op> operations() {
    std::vector<Op> out;
    for (const auto& r : billing->requests()) out.push_back(r.operation);
    return out;
  }
  long countOf(Op op) {
    const auto ops = operations();
    return std::count(ops.begin(), ops.end(), op);
  }
  // The index is the position in the sorted list, not in the catalogue: 0 is magicstone1, 1 is
  // magicstone10 and 2 is magicstone30.
  void pressProduct(size_t i) { tapOn(clip->findChild("list.shopBtn" + std::to_string(i))); }
  // Presses the pack once for the age window, closes it, presses again.
  void buy(size_t i) {
    pressProduct(i);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on and fails at
    // its own next check.
    ASSERT_TRUE(static_cast<point_shop_android&>(*page).ageWindowOpen());
    tapOn(clip->findChild("ageConfirmedWindow.clbtn"));
    driver.advance(10);
    pressProduct(i);
  }
};

TEST_F(PointShopTest, WithoutAWorkingStoreThePageSaysSoAndLeads) {
  struct Case {
    const char* what;
    std::function<void(FakeBilling&)> make;
    const char* text;
  };
  // The cases follow the order of the page's steps, each breaking one step later than the case
  // before it. Failures after the support check share one text.
  const Case cases[] = {
      {"no billing", [](FakeBilling& b) { b.setSupported(false); }, point_shop_android::NOT_SUPPORTED},
      {"the start fails", [](FakeBilling& b) { b.script(Op::Start, {BillingResult::Failed}); },
       point_shop_android::STORE_UNAVAILABLE},
      {"the inventory fails", [](FakeBilling& b) { b.script(Op::Inventory, {BillingResult::Failed}); },
       point_shop_android::STORE_UNAVAILABLE},
      {"the item details fail", [](FakeBilling& b) { b.script(Op::ItemDetails, {BillingResult::Failed}); },
       point_shop_android::STORE_UNAVAILABLE},
  };
  signInOffline();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new store, so that no scripted answer or log entry carries over from the
    // case before.
    billing = std::make_shared<FakeBilling>();
    platform::DeviceSet set;
    set.billing = billing;
    // The old scope has to end first. Assigning directly would build the new scope while the old
    // one still stands, and the old one would then be the last to end.
    devices.reset();
    devices = std::make_unique<platform::Devices::Scope>(set);
    shell.calls.clear();
    c.make(*billing);
    openShop();
    ASSERT_TRUE(until([&] { return static_cast<bool>(notice()); }));
    EXPECT_TRUE(noticeSays(c.text));
    tapNotice();
    EXPECT_TRUE(called(testsupport::pageChange(qwd::Pages::my_shop, qwd::Transition::right)));
    // The visit is ended, the contents closed, the page released and its clip taken off the
    // display, so that the next round opens a new page under the same name.
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
}

TEST_F(PointShopTest, ABuyIsCreditedThenConsumedAndTheStonesArriveOnce) {
  signUpOnServer();
  auto& shop = openShop();
  ASSERT_TRUE(until([&] { return shop.buttonsArmed(); }));
  // Listed by quantity; the pack without a price is left out; the first comma goes.
  ASSERT_EQ(shop.products().size(), 3u);
  // Sorting goes by number: 1, 10, 30. The 60 pack has an empty price and is missing from the
  // list.
  EXPECT_EQ(shop.products()[0].productID, "magicstone1");
  EXPECT_EQ(shop.products()[1].price, "¥1000");
  EXPECT_EQ(shop.products()[2].productID, "magicstone30");
  EXPECT_EQ(driver.text("pointShopAndroid.list.shopBtn2.p0"), "¥3000");

  const double before = Me::my->credits();
  // The first press of the visit only shows the age window.
  pressProduct(1);
  EXPECT_TRUE(shop.ageWindowOpen());
  EXPECT_EQ(countOf(Op::Purchase), 0);
  tapOn(clip->findChild("ageConfirmedWindow.btn2"));
  driver.advance(10);
  EXPECT_FALSE(shop.ageWindowOpen());

  // The consumption answers late, so that the order can be seen.
  billing->script(Op::Consume, {BillingResult::Succeeded, 2000});
  pressProduct(1);
  // The wait stops once the consumption is requested, while its answer is still 2000 ms away. The
  // credit call already in the log at that moment proves the order.
  ASSERT_TRUE(until([&] { return billing->requests().back().operation == Op::Consume; }, 30000));
  EXPECT_EQ(callsTo("credit/acquirePremium"), 1u) << "credited before the consumption is asked";
  ASSERT_TRUE(until([&] { return noticeSays(point_shop_android::bought(10)); }, 30000));
  EXPECT_EQ(Me::my->credits(), before + 10);
  EXPECT_TRUE(billing->inventory().empty());
  EXPECT_FALSE(shop.buttonsArmed()) << "inert until the last notice is tapped";
  tapNotice();
  EXPECT_TRUE(shop.buttonsArmed());

  // The next visit finds the service running: it is not started again.
  page->endVisit();
  page->closeContents();
  page.reset();
  clip->removeFromParent();
  auto& again = openShop();
  ASSERT_TRUE(until([&] { return again.buttonsArmed(); }));
  // The store object outlives the first page, so its log covers both visits: one start in all, and
  // one inventory request for each visit.
  EXPECT_EQ(countOf(Op::Start), 1);
  EXPECT_EQ(countOf(Op::Inventory), 2);
}

TEST_F(PointShopTest, TheCapRefusesWithoutUsingUpTheAgeWindow) {
  // The limit is 999 inclusive. With 990 stones a pack of 10 would make 1000 and is refused; with
  // 989 it makes exactly 999 and goes on to the age window.
  for (double stones : {990.0, 989.0}) {
    SCOPED_TRACE(stones);
    signInOffline({{"creditsFree", stones}, {"creditsPremium", 0}});
    billing->setInventory({});
    auto& shop = openShop();
    ASSERT_TRUE(until([&] { return shop.buttonsArmed(); }));
    pressProduct(1);  // 10 stones
    EXPECT_EQ(noticeSays(point_shop_android::OVER_CAP), stones + 10 > 999);
    // After a refusal the window stays closed, which shows that the limit is checked before the
    // age step.
    EXPECT_EQ(shop.ageWindowOpen(), stones + 10 <= 999);
    EXPECT_TRUE(shop.buttonsArmed());
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
}

TEST_F(PointShopTest, AnUnconsumedPurchaseIsRecoveredOnTheNextVisitAndNeverCreditedTwice) {
  signUpOnServer();
  // This product is not in the fixture's catalogue, so recovering it does not depend on the pack
  // being listed for sale.
  const auto owned = testsupport::signedPurchase("magicstone5", "order-left");
  const auto second = testsupport::signedPurchase("magicstone1", "order-second");
  // Taken before the first crediting, so that the sum at the end covers it: before + 5 if the
  // replay is recognised, before + 10 if the same proof counts twice.
  const double before = Me::my->credits();
  // The page was left after crediting: the purchase is credited already and
  // still unconsumed, with a second one behind it.
  ASSERT_TRUE(settle(Me::my->acquirePremiumCredits(5, owned)));
  billing->setInventory({owned, second});
  // One scripted failure is used up by each attempt. Two are queued, so the third attempt succeeds
  // and the loop below has to see exactly two failure notices.
  billing->script(Op::Consume, {BillingResult::Failed});
  billing->script(Op::Consume, {BillingResult::Failed});
  auto& shop = openShop();
  ASSERT_TRUE(until([&] { return noticeSays(point_shop_android::OWNED); }, 30000));
  tapNotice();
  // Consumption fails twice: each tap asks again.
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(until([&] { return noticeSays(point_shop_android::CONSUME_FAILED); }, 30000)) << k;
    tapNotice();
  }
  ASSERT_TRUE(until([&] { return noticeSays(point_shop_android::bought(5)); }, 30000));
  EXPECT_EQ(Me::my->credits(), before + 5) << "the replayed proof credits nothing more";
  // The purchase still there is order-second. Its one stone is not in the total either, as before
  // + 5 shows.
  ASSERT_EQ(billing->inventory().size(), 1u) << "one recovery a visit";
  tapNotice();
  ASSERT_TRUE(until([&] { return shop.buttonsArmed(); }, 30000)) << "then the packs are listed";
  EXPECT_FALSE(called("loadingOut"));
}

TEST_F(PointShopTest, ARefusedProofEndsInANoticeAndIsNotConsumed) {
  signUpOnServer();
  auto forged = testsupport::signedPurchase("magicstone30", "order-forged");
  // The signature belongs to another order of the same product, so it is well formed but does not
  // match the purchase data it is sent with.
  forged.signature = testsupport::signedPurchase("magicstone30", "order-other").signature;
  billing->setInventory({forged});
  const double before = Me::my->credits();
  openShop();
  ASSERT_TRUE(until([&] { return noticeSays(point_shop_android::OWNED); }, 30000));
  tapNotice();
  ASSERT_TRUE(until([&] { return noticeSays(point_shop_android::PROOF_REFUSED); }, 30000));
  EXPECT_FALSE(called("loadingOut")) << "no endless retry";
  EXPECT_EQ(Me::my->credits(), before);
  EXPECT_EQ(billing->inventory().size(), 1u);
  // Consuming a purchase that was not credited would remove the only record of it, so it has to
  // stay in the inventory.
  EXPECT_EQ(countOf(Op::Consume), 0);
}

TEST_F(PointShopTest, LateTwiceOrAfterThePageResultsAreTakenOnce) {
  // Starting from 0 makes a double credit plain: the pack of one stone would leave 2.
  signInOffline({{"creditsFree", 0}, {"creditsPremium", 0}});
  // A purchase answered twice is credited once.
  billing->script(Op::Purchase, {BillingResult::Succeeded, 100, 2});
  auto& shop = openShop();
  ASSERT_TRUE(until([&] { return shop.buttonsArmed(); }));
  buy(0);
  ASSERT_TRUE(until([&] { return noticeSays(point_shop_android::bought(1)); }));
  // Gives the second answer time to arrive before the credits and consumptions are counted.
  driver.advance(500);
  EXPECT_EQ(Me::my->credits(), 1);
  EXPECT_EQ(countOf(Op::Consume), 1);
  tapNotice();

  // A purchase whose answer comes after the page has closed does nothing.
  billing->script(Op::Purchase, {BillingResult::Succeeded, 3000});
  // One press is enough here: buy has already shown this visit's age window, so the purchase is
  // asked for at once.
  pressProduct(0);
  page->endVisit();
  page->closeContents();
  page.reset();
  // Runs past the 3000 ms delay, so that the store answers after the page object has been
  // released.
  driver.advance(4000);
  EXPECT_EQ(Me::my->credits(), 1);
  EXPECT_EQ(countOf(Op::Consume), 1);
  EXPECT_EQ(billing->inventory().size(), 1u) << "left for the next visit";
}

TEST_F(PointShopTest, AFailedPurchaseSaysSoAndTheShopStaysUsable) {
  signInOffline();
  billing->script(Op::Purchase, {BillingResult::Cancelled});
  auto& shop = openShop();
  ASSERT_TRUE(until([&] { return shop.buttonsArmed(); }));
  buy(2);
  ASSERT_TRUE(until([&] { return noticeSays(point_shop_android::PURCHASE_FAILED); }));
  // The packs can be pressed while this notice is still up, whereas after a successful purchase
  // they wait for the tap.
  EXPECT_TRUE(shop.buttonsArmed());
  tapNotice();
  driver.tap("pointShopAndroid.prevBtn");
  EXPECT_TRUE(called(testsupport::pageChange(qwd::Pages::my_shop, qwd::Transition::right)));
}

}  // namespace
