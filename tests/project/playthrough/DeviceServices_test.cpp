#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "platform/device/Devices.h"
#include "platform/device/StandInBilling.h"
#include "platform/device/StandInSocial.h"
#include "platform/display/TextField.h"
#include "support/StoreProof.h"
#include "utils/socialPost.h"
#include "view/ui/up_menu_ui.h"
#include "view/under/shop/point_shop_android.h"

namespace playthrough {
namespace {

// The device services of the desktop as a person meets them with the
// stand-ins switched on: magic stones bought in the shop from the stand-in
// store (its purchase signed with the key the game server checks), arriving
// once, and a post from the top bar's social box with its dialog and outcome.

// The stand-ins of the road, in folders of the test's own.
struct StandIns {
  testsupport::TempDir dir;
  // The store starts with default behaviour and an empty list of purchases, so whatever its
  // inventory holds later comes from the steps.
  std::shared_ptr<platform::StandInBilling> store = std::make_shared<platform::StandInBilling>(
      dir.path() / "billing-stand-in", testsupport::storeKey().privatePem, platform::StandInBilling::Behaviour{},
      std::vector<platform::Purchase>{});
  std::shared_ptr<platform::StandInSocial> social =
      std::make_shared<platform::StandInSocial>(dir.path() / "social-stand-in", platform::StandInSocial::Behaviour{});
};
// Does not own anything: it points at the test's local object while the steps run, since their
// lambdas capture nothing.
StandIns* standIns = nullptr;

std::shared_ptr<platform::DisplayObjectContainer> shopNotice(Playthrough& t) {
  return Playthrough::dialogBox(*t.game->menu_layer);
}
// With no notice open this is false rather than a failure, which lets waitForNotice poll it while
// the shop is still working.
bool shopSays(Playthrough& t, const std::string& text) {
  auto box = shopNotice(t);
  return box && Playthrough::showsText(*box, text);
}
void waitForNotice(Playthrough& t, const std::string& text) {
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return shopSays(t, text); }, 20000)) << text;
  t.checkLayout("notice-" + text);
}
// Needs an open notice. The box itself is tapped, not a button in it.
void tapNotice(Playthrough& t) {
  t.tapOn(shopNotice(t));
  t.play(200);
}

// The top bar's dialogs are drawn on its clip.
std::shared_ptr<platform::DisplayObjectContainer> barDialog(Playthrough& t) { return Playthrough::dialogBox(*t.game->upMenu); }
// The dialog is looked up anew on each poll, because the question and the outcome of a post follow
// each other on the same clip.
void waitForBarDialog(Playthrough& t, const std::string& text) {
  ASSERT_TRUE(t.loop.runUntil([&] {
    t.driver.advance(10);
    auto box = barDialog(t);
    return box && Playthrough::showsText(*box, text);
  }, 10000)) << text;
  t.checkLayout("bar-dialog-" + text);
}

const Step kDeviceServices[] = {
    {"the entrance's news read", [](Playthrough& t) {
       t.play(500);
       // The news may or may not be open here; if it is, it is closed so that it does not cover
       // the pages that follow.
       if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
       t.play(300);
     }},
    {"the magic-stone shop lists the store's packs", [](Playthrough& t) {
       t.openTab(2);
       t.tap("btn0");
       t.reach("pointShopAndroid");
       auto* shop = dynamic_cast<qwd::point_shop_android*>(t.game->setup->clc());
       ASSERT_TRUE(shop);
       // The products are read after the buttons are armed, which is the sign used here that the
       // shop is ready to sell.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return shop->buttonsArmed(); }, 20000));
       ASSERT_EQ(shop->products().size(), 5u);
       EXPECT_EQ(t.text("list.shopBtn2.s0"), "魔石 10個");
       EXPECT_EQ(t.text("list.shopBtn2.p0"), "¥1000") << "the store's price without its comma";
       t.checkLayout("pointShopAndroid-packs");
     }},
    {"ten stones bought arrive once", [](Playthrough& t) {
       auto* shop = dynamic_cast<qwd::point_shop_android*>(t.game->setup->clc());
       const double before = qwd::Me::my->credits();
       // The first press of the visit asks for the age group.
       t.tap("list.shopBtn2");
       ASSERT_TRUE(shop->ageWindowOpen());
       t.checkLayout("pointShopAndroid-age");
       // Choosing an age group closes the window without buying, so the pack has to be pressed a
       // second time.
       t.tap("ageConfirmedWindow.btn2");
       t.play(100);
       EXPECT_FALSE(shop->ageWindowOpen());
       t.tap("list.shopBtn2");
       waitForNotice(t, qwd::point_shop_android::bought(10));
       EXPECT_EQ(qwd::Me::my->credits(), before + 10);
       EXPECT_TRUE(standIns->store->inventory().empty()) << "consumed after crediting";
       // The count of calls can be checked only in runs that have a server; the credits and the
       // inventory are checked in every run.
       if (t.server) {
         EXPECT_EQ(okCalls(t, "credit/acquirePremium").size(), 1u);
       }
       tapNotice(t);
       EXPECT_TRUE(shop->buttonsArmed());
       // Time passes and the shop is visited again: nothing arrives twice.
       t.play(3000);
       t.tap("prevBtn");
       t.reach("myShop");
       t.tap("btn0");
       t.reach("pointShopAndroid");
       // Coming back opens the page anew, so the controller is fetched again instead of using the
       // pointer from the first visit.
       shop = dynamic_cast<qwd::point_shop_android*>(t.game->setup->clc());
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return shop->buttonsArmed(); }, 20000));
       EXPECT_FALSE(shopNotice(t)) << "no unconsumed purchase to recover";
       // The balance is still up by ten, not twenty, after the wait and the second visit.
       EXPECT_EQ(qwd::Me::my->credits(), before + 10);
       t.tap("prevBtn");
       t.reach("myShop");
     }},
    {"a post from the social box", [](Playthrough& t) {
       auto box = t.game->up_menu_class->snsBox();
       ASSERT_TRUE(box);
       t.tapOn(box->child("tab"));
       // The box slides, so its buttons are pressed once it has reached its open position.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return box->x() == qwd::up_menu_ui::SNS_OPEN_X; }, 5000));
       t.shot("social-box-open");
       t.tapOn(box->child("twitterBtn"));
       waitForBarDialog(t, qwd::socialPost::TWITTER_TITLE);
       barDialog(t)->childAs<platform::TextField>("tbox.title")->setText("魔石を買った！");
       t.tapOn(barDialog(t)->child("btn0"));
       waitForBarDialog(t, "Twitterへの投稿が完了しました！");
       ASSERT_EQ(standIns->social->kept().size(), 1u) << "the picture is kept by the stand-in";
       t.tapOn(barDialog(t));
       t.play(200);
       EXPECT_FALSE(barDialog(t));
       // Facebook: the first press signs in, the next one posts.
       t.tapOn(box->child("tab"));
       // The box is opened again through its tab before each press of a service button.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return box->x() == qwd::up_menu_ui::SNS_OPEN_X; }, 5000));
       t.tapOn(box->child("fbBtn"));
       t.play(300);
       // No dialog follows the sign-in press, which shows that it did not go on to post.
       EXPECT_FALSE(barDialog(t));
       t.tapOn(box->child("tab"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return box->x() == qwd::up_menu_ui::SNS_OPEN_X; }, 5000));
       t.tapOn(box->child("fbBtn"));
       waitForBarDialog(t, qwd::socialPost::FACEBOOK_TITLE);
       t.tapOn(barDialog(t)->child("btn0"));
       waitForBarDialog(t, "FaceBookへの投稿が完了しました！");
       t.tapOn(barDialog(t));
       t.play(200);
       // The count covers the whole step: one picture from the Twitter post and one from this one.
       EXPECT_EQ(standIns->social->kept().size(), 2u);
     }},
};

TEST_P(Playthrough, DeviceServices) {
  StandIns made;
  standIns = &made;
  platform::DeviceSet set;
  set.billing = made.store;
  set.social = made.social;
  platform::Devices::Scope devices(set);
  walk(join(newPlayer(), kDeviceServices));
  // Cleared before the local object goes, so the global does not point at a destroyed one when the
  // test runs again with another parameter.
  standIns = nullptr;
}

}  // namespace
}  // namespace playthrough
