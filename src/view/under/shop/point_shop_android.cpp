/*
 * Takes a magic-stone purchase from the store through to the player's balance. openContents starts
 * the billing service if needed, inventory looks for an owned purchase to finish first, and
 * loadProducts and showProducts fill the list. A purchase made by buy and one found by inventory
 * both run through credit and consume, which carry along an `after` function that says what
 * follows. busy_ tracks the loading display, and armed_ decides whether a tap on a pack counts.
 */
#include "view/under/shop/point_shop_android.h"

#include <algorithm>

#include "connector/Logger.h"
#include "models/dynamics/Me.h"
#include "models/io/RESTClient.h"
#include "platform/core/Error.h"
#include "platform/device/Devices.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/soundUtil.h"
#include "utils/webViewer.h"
#include "view/under/etc/EtcLinks.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::Event;
using platform::PointerEvent;

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},       {"btnText0", ChildKind::Text},
                              {"btnText1", ChildKind::Text},    {"etcbtn1", ChildKind::Any},
                              {"etcbtn2", ChildKind::Any},      {"prevBtn", ChildKind::Clip, kHover},
                              {"prevBtn.btnText", ChildKind::Text}, {"prevBtn.num", ChildKind::Text},
                              {"list", ChildKind::Container}};
constexpr ChildUse kButton[] = {{"productID", ChildKind::Text}, {"s0", ChildKind::Text}, {"p0", ChildKind::Text}};
constexpr ChildUse kAge[] = {{"btn0", ChildKind::Any}, {"btn1", ChildKind::Any}, {"btn2", ChildKind::Any}, {"clbtn", ChildKind::Any}};
constexpr SymbolUse kUses[] = {{"pointShopAndroid", kPage}, {"shopBtnMc", kButton}, {"ageConfirmedWindow", kAge}, {"blockLayer"}};
constexpr double kButtonGap = 10;
}  // namespace

std::span<const SymbolUse> point_shop_android::symbolUses() { return kUses; }

// Reads the digits from the left: "magicstone30" gives 3, then 3 * 10 + 0 = 30. "magicstone" and
// "magicstone3x" give none. An id shorter than the prefix fails the comparison, so the second
// substr cannot start past its end.
std::optional<int> point_shop_android::quantityOf(std::string_view productId) {
  constexpr std::string_view kPrefix = "magicstone";
  if (productId.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string_view digits = productId.substr(kPrefix.size());
  // Three digits keep n at 999 or less, so the sum cannot overflow.
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::vector<point_shop_android::ProductEntry> point_shop_android::entries(
    const std::vector<platform::ItemDetails>& items) {
  std::vector<ProductEntry> out;
  for (const auto& item : items) {
    const auto quantity = quantityOf(item.productId);
    if (!quantity || item.price.empty()) continue;
    std::string price = item.price;
    // "1,200" becomes "1200". The price is only displayed, never calculated with.
    if (const auto comma = price.find(','); comma != std::string::npos) price.erase(comma, 1);
    out.push_back({item.productId, *quantity, price});
  }
  // Sorting comes before the cut, so the smallest packs stay: 30, 1, 60, 5, 10, 100 becomes 1, 5,
  // 10, 30, 60. Packs of equal quantity keep the store's order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.quantity < b.quantity; });
  if (out.size() > 5) out.resize(5);
  return out;
}

std::string point_shop_android::bought(int quantity) { return "魔石" + std::to_string(quantity) + "個を購入しました。"; }

// The members are built from the base's clip_ and game_, because the clip parameter has already
// been moved from.
point_shop_android::point_shop_android(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), billing_(platform::Devices::billing()),
      comment_(std::make_unique<commentUtil>(game_.menuLayer(), &game_)),
      web_(std::make_unique<webViewer>(clip_, game_)) {
  PageWiring::label(*clip_, "title", "魔石屋");
  PageWiring::label(*clip_, "btnText0", "資金決済法に基づく表示");
  PageWiring::label(*clip_, "btnText1", "特商法取引に基づく表示");
}

point_shop_android::~point_shop_android() = default;

platform::BillingService::Callback point_shop_android::once(std::function<void(const Result&)> f) {
  // The flag is shared because a std::function may be copied: with a plain bool each copy would
  // count for itself.
  auto taken = std::make_shared<bool>(false);
  return scope_.guard([taken, f = std::move(f)](const Result& r) {
    if (*taken) return;
    *taken = true;
    f(r);
  });
}

void point_shop_android::busy(bool on) {
  // Repeated calls change nothing, so loadingStart and loadingStop stay paired even when
  // closeContents lowers a flag that is already down.
  if (on == busy_) return;
  busy_ = on;
  if (on) game_.loadingStart();
  else game_.loadingStop();
}

void point_shop_android::notice(const std::string& text, std::function<void()> tap) {
  auto options = std::make_shared<DialogOptions>();
  if (tap) options->action = scope_.guard([tap = std::move(tap)](const std::vector<DialogArg>&) { tap(); });
  comment_->commentWindow(text, false, options);
}

// The page change hangs on the notice's action, so the player can read the reason before the shop
// closes.
void point_shop_android::closingNotice(const std::string& text) {
  notice(text, [this] { game_.autoPageChange(Pages::my_shop, Transition::right); });
}

void point_shop_android::openContents() {
  // Each visit asks for the age anew, at the first tap that passes the stone limit in buy.
  first_ = true;
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::label(*clip_, "prevBtn.num", "0");
  clip_->child("prevBtn.num")->setVisible(false);
  PageWiring::button(scope_, *clip_, "prevBtn", scope_.guard([this] { game_.autoPageChange(Pages::my_shop, Transition::right); }));
  // The legal notices, settings by their role; a button whose page is not set opens nothing.
  PageWiring::button(scope_, *clip_, "etcbtn1",
                     scope_.guard([this] { legalPage(EtcLinks::address(EtcLinks::Role::PaymentServices)); }));
  PageWiring::button(scope_, *clip_, "etcbtn2",
                     scope_.guard([this] { legalPage(EtcLinks::address(EtcLinks::Role::CommercialTransactions)); }));

  // The back button and the legal notices are wired above, so they work even when the store does
  // not.
  if (!billing_.supported()) {
    closingNotice(NOT_SUPPORTED);
    return;
  }
  // The service can still be running from an earlier visit; it is then not started a second time.
  if (billing_.running()) {
    inventory();
    return;
  }
  // Raised before the call, so that a callback that comes at once finds the flag up and can lower
  // it.
  busy(true);
  billing_.start(googlePlayLicenseKey, once([this](const Result& r) {
    busy(false);
    if (!r.ok()) {
      closingNotice(STORE_UNAVAILABLE);
      return;
    }
    inventory();
  }));
}

void point_shop_android::inventory() {
  busy(true);
  billing_.loadInventory(once([this](const Result& r) {
    busy(false);
    if (!r.ok()) {
      closingNotice(STORE_UNAVAILABLE);
      return;
    }
    if (r.purchases.empty()) {
      loadProducts();
      return;
    }
    // One recovery a visit: the others wait for the next visits.
    const platform::Purchase owned = r.purchases.front();
    const auto quantity = quantityOf(owned.productId);
    // Without a quantity there is nothing to credit, so the purchase is logged and does not keep
    // the list from loading.
    if (!quantity) {
      Logger::log("point_shop_android", 1, "an owned purchase is no stone pack: " + owned.productId);
      loadProducts();
      return;
    }
    // The packs load only as the last step of the recovery, so nothing can be bought while it is
    // under way.
    notice(OWNED, [this, owned, q = *quantity] { credit(owned, q, [this] { loadProducts(); }); });
  }));
}

void point_shop_android::loadProducts() {
  busy(true);
  billing_.loadItemDetails(std::vector<std::string>(std::begin(PRODUCTS), std::end(PRODUCTS)),
                           once([this](const Result& r) {
                             busy(false);
                             if (!r.ok()) {
                               closingNotice(STORE_UNAVAILABLE);
                               return;
                             }
                             products_ = entries(r.items);
                             showProducts();
                           }));
}

void point_shop_android::showProducts() {
  auto list = clip_->childAs<platform::DisplayObjectContainer>("list");
  double y = 0;
  for (size_t i = 0; i < products_.size(); ++i) {
    auto button = platform::Library::instance().createAs<platform::DisplayObjectContainer>("shopBtnMc");
    button->setName("shopBtn" + std::to_string(i));
    button->setY(y);
    // Stacks the buttons by their own height plus the gap: with heights of 90 they sit at 0, 100
    // and 200.
    y += button->height() + kButtonGap;
    PageWiring::label(*button, "productID", products_[i].productID);
    button->child("productID")->setVisible(false);
    PageWiring::label(*button, "s0", "魔石 " + std::to_string(products_[i].quantity) + "個");
    PageWiring::label(*button, "p0", products_[i].price);
    list->addChild(button);
    // This i is the button's place in buttons_, taken before the push_back. It also fits
    // products_, because closeContents empties both lists together.
    scope_.on(*button, PointerEvent::MOUSE_DOWN, [this, i = buttons_.size()](Event&) {
      if (armed_) buy(i);
    });
    buttons_.push_back(button);
  }
  arm(true);
}

void point_shop_android::arm(bool on) { armed_ = on; }

void point_shop_android::buy(size_t i) {
  if (i >= products_.size()) return;
  // Disarmed at once, so a second tap cannot start another purchase; the paths that stop before
  // the store arm the buttons again themselves.
  arm(false);
  soundUtil().setSound();
  const ProductEntry product = products_[i];
  const double stones = Me::my ? Me::my->credits() : 0;
  // Exactly 999 is allowed: 969 + 30 passes, 970 + 30 = 1000 is refused.
  if (stones + product.quantity > MAX_STONES) {
    notice(OVER_CAP);
    arm(true);
    return;
  }
  // This tap only opens the age window; the player has to tap a pack again to buy.
  if (first_) {
    first_ = false;
    showAgeWindow();
    arm(true);
    return;
  }
  busy(true);
  billing_.purchase(product.productID, once([this, product](const Result& r) {
    busy(false);
    // A result without a purchase counts as failed too, since credit needs the purchase as its
    // proof.
    if (!r.ok() || r.purchases.empty()) {
      arm(true);
      notice(PURCHASE_FAILED);
      return;
    }
    credit(r.purchases.front(), product.quantity, [this] { arm(true); });
  }));
}

void point_shop_android::credit(const platform::Purchase& purchase, int quantity, std::function<void()> after) {
  if (!Me::my) return;
  // The handlers copy purchase, quantity and after, because the references are not sure to outlive
  // this call.
  Me::my->acquirePremiumCredits(quantity, purchase).then(scope_.guard([this, purchase, quantity, after] { consume(purchase, quantity, after, true); }),
            scope_.guard([this, purchase, quantity, after](const platform::Error& e) {
              Logger::passCheckPoint("point_shop_android.getProduct: otherwise");
              if (e.message() == RESTClient::NG_ERROR || (e.detail().isRecord() && e.detail()["status"].isText())) {
                // The server has looked at the proof and refused it: asking
                // again would be refused again.
                notice(PROOF_REFUSED, after);
                return;
              }
              // The reply may have been lost after the server had credited the stones, so this
              // repeat relies on the server crediting each order once.
              game_.loadingOut(scope_.guard([this, purchase, quantity, after] { credit(purchase, quantity, after); }));
            }))
      .done();
}

// withBusy is false on a retry from the notice, which then runs without the loading display;
// busy(false) in the callback does nothing in that case.
void point_shop_android::consume(const platform::Purchase& purchase, int quantity, std::function<void()> after,
                                 bool withBusy) {
  if (withBusy) busy(true);
  billing_.consume(purchase.productId, once([this, purchase, quantity, after](const Result& r) {
    busy(false);
    if (!r.ok()) {
      // The stones are credited by now, so a tap repeats only the consume step.
      notice(CONSUME_FAILED, [this, purchase, quantity, after] { consume(purchase, quantity, after, false); });
      return;
    }
    notice(bought(quantity), after);
  }));
}

void point_shop_android::showAgeWindow() {
  auto& lib = platform::Library::instance();
  ageBlock_ = lib.create("blockLayer");
  ageBlock_->setName("ageBlock");
  // Added before the window, so the layer lies over the page but under the window.
  clip_->addChild(ageBlock_);
  ageWindow_ = lib.createAs<platform::DisplayObjectContainer>("ageConfirmedWindow");
  ageWindow_->setName("ageConfirmedWindow");
  // Centres the window on a 640 by 960 page: one of 400 by 300 lands at 120, 330.
  ageWindow_->setPosition((640 - ageWindow_->width()) / 2, (960 - ageWindow_->height()) / 2);
  clip_->addChild(ageWindow_);
  for (const char* name : {"btn0", "btn1", "btn2", "clbtn"})
    scope_.on(*ageWindow_->child(name), PointerEvent::MOUSE_DOWN,
              [this](Event&) { scope_.setTimeout(0, [this] { closeAgeWindow(); }); });
}

void point_shop_android::closeAgeWindow() {
  // Both pointers are null when no window is open, and closeContents calls this either way.
  if (ageWindow_) ageWindow_->removeFromParent();
  if (ageBlock_) ageBlock_->removeFromParent();
  ageWindow_.reset();
  ageBlock_.reset();
}

void point_shop_android::legalPage(const std::string& address) {
  if (address.empty()) return;
  web_->webView(address);
}

void point_shop_android::closeContents() {
  // The guarded callbacks that would lower the flag are dropped after the visit, so the loading
  // display has to be stopped here.
  busy(false);
  arm(false);
  for (auto& b : buttons_) b->removeFromParent();
  buttons_.clear();
  products_.clear();
  closeAgeWindow();
  web_->closeWebView();
  comment_->closeCommentWindow();
}

}  // namespace qwd
