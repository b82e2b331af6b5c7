#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/device/BillingService.h"

namespace platform {

// A store for tests. It keeps a catalogue and an inventory of unconsumed
// purchases and answers each request as scripted: by default at once (on the
// next turn), once, successfully. A script, taken by the next request of its
// operation, can make the answer a cancel or a failure, late (after `delayMs`
// on the loop's clock) and repeated (`times` answers, 1 ms of the clock apart).
// As a store does, it answers a purchase of a product whose earlier purchase
// is still in the inventory with AlreadyOwned.
class FakeBilling final : public BillingService {
 public:
  enum class Operation { Start, Inventory, ItemDetails, Purchase, Consume };

  struct Script {
    BillingResult::Outcome outcome = BillingResult::Succeeded;
    int64_t delayMs = 0;
    int times = 1;
  };

  struct Request {
    Operation operation;
    std::string argument;  // the key, the product id, or the ids joined by ","
  };

  FakeBilling() = default;
  FakeBilling(const FakeBilling&) = delete;
  FakeBilling& operator=(const FakeBilling&) = delete;

  void setSupported(bool supported) { supported_ = supported; }
  void setCatalogue(std::vector<ItemDetails> items) { catalogue_ = std::move(items); }
  void setInventory(std::vector<Purchase> purchases) { inventory_ = std::move(purchases); }
  // Purchases are signed with this key (PurchaseSignature) from now on;
  // without one their signature is a plain placeholder.
  void setSigningKey(std::string privatePem) { signingKey_ = std::move(privatePem); }
  // Order ids are this prefix and a running number ("order-" by default).
  void setOrderPrefix(std::string prefix) { orderPrefix_ = std::move(prefix); }
  // The next request of `operation` answers as `script` says.
  void script(Operation operation, Script script);

  bool supported() const override { return supported_; }
  bool running() const override { return running_; }
  void start(std::string_view publicKey, Callback done) override;
  void loadInventory(Callback done) override;
  void loadItemDetails(const std::vector<std::string>& productIds, Callback done) override;
  void purchase(std::string_view productId, Callback done) override;
  void consume(std::string_view productId, Callback done) override;

  const std::vector<Purchase>& inventory() const { return inventory_; }
  const std::vector<Request>& requests() const { return requests_; }

 private:
  Script next(Operation operation);
  // Delivers `result` as the script says; `apply` changes the store's state
  // when the first answer is delivered and it succeeds.
  void answer(const Script& script, BillingResult result, Callback done, std::function<void()> apply);

  bool supported_ = true;
  bool running_ = false;
  int purchases_ = 0;
  std::string signingKey_;
  std::string orderPrefix_ = "order-";
  std::vector<ItemDetails> catalogue_;
  std::vector<Purchase> inventory_;
  std::map<Operation, std::deque<Script>> scripts_;
  std::vector<Request> requests_;
  Lifetime lifetime_;
};

}  // namespace platform
