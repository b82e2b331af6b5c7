#include "platform/device/FakeBilling.h"

#include <algorithm>
#include <memory>

#include "platform/device/PurchaseSignature.h"

namespace platform {

void FakeBilling::script(Operation operation, Script s) { scripts_[operation].push_back(s); }

FakeBilling::Script FakeBilling::next(Operation operation) {
  auto& queue = scripts_[operation];
  if (queue.empty()) return {};
  Script s = queue.front();
  queue.pop_front();
  return s;
}

void FakeBilling::answer(const Script& s, BillingResult result, Callback done, std::function<void()> apply) {
  result.outcome = s.outcome;
  if (!result.ok()) {
    result.purchases.clear();
    result.items.clear();
    if (result.message.empty())
      result.message = s.outcome == BillingResult::Cancelled      ? "cancelled by the user"
                       : s.outcome == BillingResult::AlreadyOwned ? "the item is already owned"
                                                                  : "the store failed";
  }
  auto shared = std::make_shared<std::pair<BillingResult, Callback>>(std::move(result), std::move(done));
  auto first = std::make_shared<bool>(true);
  auto deliver = lifetime_.guard([shared, first, apply = std::move(apply)] {
    if (*first) {
      *first = false;
      if (shared->first.ok() && apply) apply();
    }
    if (shared->second) shared->second(shared->first);
  });
  auto& loop = EventLoop::current();
  for (int i = 0; i < std::max(1, s.times); ++i) {
    if (s.delayMs > 0) loop.setTimeout(s.delayMs + i, deliver);
    else if (i == 0) loop.post(deliver);
    else loop.setTimeout(i, deliver);
  }
}

void FakeBilling::start(std::string_view publicKey, Callback done) {
  requests_.push_back({Operation::Start, std::string(publicKey)});
  Script s = next(Operation::Start);
  if (!supported_) s.outcome = BillingResult::Failed;
  answer(s, {}, std::move(done), [this] { running_ = true; });
}

void FakeBilling::loadInventory(Callback done) {
  requests_.push_back({Operation::Inventory, {}});
  BillingResult r;
  r.purchases = inventory_;
  answer(next(Operation::Inventory), std::move(r), std::move(done), nullptr);
}

void FakeBilling::loadItemDetails(const std::vector<std::string>& productIds, Callback done) {
  std::string joined;
  for (const auto& id : productIds) joined += (joined.empty() ? "" : ",") + id;
  requests_.push_back({Operation::ItemDetails, joined});
  BillingResult r;
  for (const auto& item : catalogue_)
    if (std::find(productIds.begin(), productIds.end(), item.productId) != productIds.end()) r.items.push_back(item);
  answer(next(Operation::ItemDetails), std::move(r), std::move(done), nullptr);
}

void FakeBilling::purchase(std::string_view productId, Callback done) {
  requests_.push_back({Operation::Purchase, std::string(productId)});
  Script s = next(Operation::Purchase);
  if (std::any_of(inventory_.begin(), inventory_.end(), [&](const Purchase& owned) { return owned.productId == productId; }))
    s.outcome = BillingResult::AlreadyOwned;
  Purchase p{std::string(productId),
             "{\"productId\":\"" + std::string(productId) + "\",\"orderId\":\"" + orderPrefix_ +
                 std::to_string(++purchases_) + "\"}",
             "signature-" + std::to_string(purchases_)};
  if (!signingKey_.empty()) p.signature = PurchaseSignature::sign(signingKey_, p.signedData);
  BillingResult r;
  r.purchases.push_back(p);
  answer(s, std::move(r), std::move(done), [this, p] { inventory_.push_back(p); });
}

void FakeBilling::consume(std::string_view productId, Callback done) {
  requests_.push_back({Operation::Consume, std::string(productId)});
  std::string id(productId);
  answer(next(Operation::Consume), {}, std::move(done), [this, id] {
    auto it = std::find_if(inventory_.begin(), inventory_.end(), [&](const Purchase& p) { return p.productId == id; });
    if (it != inventory_.end()) inventory_.erase(it);
  });
}

}  // namespace platform
