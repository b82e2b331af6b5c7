#pragma once

#include "platform/device/BillingService.h"

namespace platform {

// The desktop has no store: billing is not supported, and any request
// fails on a later turn.
class UnsupportedBilling final : public BillingService {
 public:
  bool supported() const override { return false; }
  bool running() const override { return false; }
  void start(std::string_view publicKey, Callback done) override;
  void loadInventory(Callback done) override;
  void loadItemDetails(const std::vector<std::string>& productIds, Callback done) override;
  void purchase(std::string_view productId, Callback done) override;
  void consume(std::string_view productId, Callback done) override;

 private:
  static void fail(Callback done);
};

}  // namespace platform
