#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A purchase of a consumable product with its proof: the signed purchase
// data and its signature exactly as the store returned them.
struct Purchase {
  std::string productId;
  std::string signedData;
  std::string signature;
};

// A product as the store lists it.
struct ItemDetails {
  std::string productId;
  std::string price;  // the store's price text
  std::string title;
};

struct BillingResult {
  // AlreadyOwned: a purchase of a product whose earlier purchase is still
  // unconsumed in the inventory.
  enum Outcome { Succeeded, Cancelled, Failed, AlreadyOwned };
  Outcome outcome = Failed;
  std::vector<Purchase> purchases;  // inventory: the unconsumed purchases; purchase: the new one
  std::vector<ItemDetails> items;   // item details: one entry per product found
  std::string message;              // why it failed
  bool ok() const { return outcome == Succeeded; }
};

// In-app billing of consumable products. Every result arrives on a later
// turn. A store may report late, or more than once, for one request: callers
// that need one result take the first and ignore the rest, and tie their
// callbacks to their owner (Lifetime::guard) since a result may come after
// the owner has gone.
class BillingService {
 public:
  using Callback = std::function<void(const BillingResult&)>;

  virtual ~BillingService() = default;

  // Whether the device offers in-app billing at all (answers at once).
  virtual bool supported() const = 0;
  // Whether `start` has already succeeded (answers at once).
  virtual bool running() const = 0;

  // Starts the service with the app's public key: Succeeded when ready,
  // Failed when the store is not supported.
  virtual void start(std::string_view publicKey, Callback done) = 0;
  virtual void loadInventory(Callback done) = 0;
  virtual void loadItemDetails(const std::vector<std::string>& productIds, Callback done) = 0;
  virtual void purchase(std::string_view productId, Callback done) = 0;
  virtual void consume(std::string_view productId, Callback done) = 0;
};

}  // namespace platform
