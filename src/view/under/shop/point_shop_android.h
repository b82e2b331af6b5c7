#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/device/BillingService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;
class webViewer;

// Page ("shop", 1), the magic-stone shop (魔石屋), on the clip
// `pointShopAndroid`. It starts the store's billing service, credits a
// purchase still unconsumed from an earlier visit, lists the store's stone
// packs and buys them: purchase → "credit/acquirePremium" with the store's
// proof → consume. A purchase is always credited before it is consumed, so a
// visit cut short after crediting finds the purchase in the inventory on the
// next visit, and the server, which credits each order once, answers it
// without a second credit. Every billing step takes the first of its
// results and ignores the rest; results that arrive after the visit are
// dropped. A proof the server refuses ends in a notice, not in a retry.
class point_shop_android final : public PageController {
 public:
  // The billing public key, copied from the settings at start-up.
  static inline std::string googlePlayLicenseKey;
  static constexpr double MAX_STONES = 999;
  static constexpr const char* PRODUCTS[] = {"magicstone1", "magicstone5", "magicstone10", "magicstone30",
                                             "magicstone60"};
  static constexpr const char* NOT_SUPPORTED = "Android決済モジュールが対応していない動作環境です。魔石屋を閉じます";
  static constexpr const char* STORE_UNAVAILABLE =
      "Google Playストアが利用できません。お使いの端末の設定や通信状況を確認して、再度開いてください。";
  static constexpr const char* OWNED = "購入済みの未獲得アイテムがあります。タップすると獲得します。";
  static constexpr const char* OVER_CAP = "魔石の所有数が999を超えるため、ご購入いただけません。";
  static constexpr const char* PURCHASE_FAILED =
      "Google Playストアとの通信に失敗しました。通信状態の良い場所で再度試してください。";
  static constexpr const char* CONSUME_FAILED = "Google Playストアとの通信に失敗しました。タップするともう一度接続を試みます。";
  static constexpr const char* PROOF_REFUSED =
      "購入を確認できませんでした。魔石は付与されていません。お手数ですがお問い合わせください。";

  // A stone pack as the page lists it.
  struct ProductEntry {
    std::string productID;
    int quantity = 0;
    std::string price;  // the store's text without its first comma
  };
  // The packs to list: entries with an id of a stone pack and a price, by
  // quantity, the first five.
  static std::vector<ProductEntry> entries(const std::vector<platform::ItemDetails>& items);
  // The stones of "magicstone" + digits, or none.
  static std::optional<int> quantityOf(std::string_view productId);
  static std::string bought(int quantity);

  point_shop_android(Clip clip, dataController* facade, PageShell& game);
  ~point_shop_android() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  const std::vector<ProductEntry>& products() const { return products_; }
  bool buttonsArmed() const { return armed_; }
  bool ageWindowOpen() const { return static_cast<bool>(ageWindow_); }

 private:
  using Result = platform::BillingResult;
  // A callback for one billing step: the first result only, and none after the visit.
  platform::BillingService::Callback once(std::function<void(const Result&)> f);
  void busy(bool on);
  void notice(const std::string& text, std::function<void()> tap = nullptr);
  void closingNotice(const std::string& text);
  void inventory();
  void loadProducts();
  void showProducts();
  void arm(bool on);
  void buy(size_t i);
  void showAgeWindow();
  void closeAgeWindow();
  void credit(const platform::Purchase& purchase, int quantity, std::function<void()> after);
  void consume(const platform::Purchase& purchase, int quantity, std::function<void()> after, bool withBusy);
  void legalPage(const std::string& address);

  platform::BillingService& billing_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<webViewer> web_;
  std::vector<ProductEntry> products_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> buttons_;
  std::shared_ptr<platform::DisplayObject> ageBlock_;
  std::shared_ptr<platform::DisplayObjectContainer> ageWindow_;
  bool first_ = true;
  bool armed_ = false;
  bool busy_ = false;
};

}  // namespace qwd
