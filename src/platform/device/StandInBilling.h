#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/BillingService.h"
#include "platform/device/FakeBilling.h"

namespace platform {

// The store of the desktop, switched on where no real store exists, so that
// a person can buy magic stones in the window. It keeps one folder:
//
//   inventory.json   the purchases still unconsumed, kept across visits and
//                    runs: a purchase credited but not consumed is there on
//                    the next visit;
//   signing-key.pem  the RSA key that signs every purchase (made on first
//                    use, readable by its owner only);
//   public-key.txt   its public half as Base64 DER: the billing public key of
//                    the settings and of the game-server stand-in;
//   behaviour.json   optional: how it answers (see Behaviour).
//
// Every answer arrives on a later turn of the event loop, as a store's do.
class StandInBilling final : public BillingService {
 public:
  struct Behaviour {
    // How a purchase ends: "success", "cancel" or "alreadyOwned" in the
    // file. A purchase of a pack still owned ends AlreadyOwned whatever this says.
    BillingResult::Outcome purchase = BillingResult::Succeeded;
    // Each purchase's consumption fails this many times, then succeeds.
    int consumeFailures = 0;
    // Every answer comes this late (ms), and this many times.
    int64_t delayMs = 0;
    int times = 1;
    // The products the store lists: by default the five stone packs, their
    // prices with thousands commas.
    std::vector<ItemDetails> products = defaultProducts();
  };

  static std::vector<ItemDetails> defaultProducts();

  // The behaviour written as JSON: {"purchase", "consumeFailures",
  // "delayMs", "times", "products": [{"productId", "price", "title"}]}, each
  // optional. Throws platform::Error naming the fault for any other shape,
  // an unknown key or a value out of bounds.
  static Behaviour readBehaviour(std::string_view json);
  // The inventory file's purchases. Throws platform::Error when it does not read.
  static std::vector<Purchase> readInventory(std::string_view json);
  static std::string writeInventory(const std::vector<Purchase>& purchases);

  // The stand-in over `folder` (made when missing). A damaged inventory file
  // is set aside as inventory.json.damaged and the store starts empty.
  // Throws platform::Error when the folder, the key or the behaviour file
  // cannot be used.
  static std::shared_ptr<StandInBilling> open(const std::filesystem::path& folder);

  StandInBilling(std::filesystem::path folder, std::string signingKeyPem, Behaviour behaviour,
                 std::vector<Purchase> inventory);
  StandInBilling(const StandInBilling&) = delete;
  StandInBilling& operator=(const StandInBilling&) = delete;

  bool supported() const override { return true; }
  bool running() const override { return store_.running(); }
  void start(std::string_view publicKey, Callback done) override;
  void loadInventory(Callback done) override;
  void loadItemDetails(const std::vector<std::string>& productIds, Callback done) override;
  void purchase(std::string_view productId, Callback done) override;
  void consume(std::string_view productId, Callback done) override;

  const std::vector<Purchase>& inventory() const { return store_.inventory(); }
  const Behaviour& behaviour() const { return behaviour_; }

 private:
  FakeBilling::Script steady(BillingResult::Outcome outcome) const;
  // `done` after the inventory file has been brought up to date.
  Callback saving(Callback done);
  void save();

  std::filesystem::path folder_;
  Behaviour behaviour_;
  FakeBilling store_;
  // Failed consumptions so far, by product id.
  std::vector<std::pair<std::string, int>> consumeFailed_;
  Lifetime lifetime_;
};

}  // namespace platform
