#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ModifierRules.h"

namespace devserver {

// "credit/acquirePremium" {num, signedData, signature}: magic stones bought
// in the store are credited only against the store's proof. The signature
// must sign the purchase data under the billing public key (a setting of
// the server); the stones are the number in the signed product id
// ("magicstone" and digits), and a `num` that disagrees is refused; each
// order id credits once: a proof already credited (the client crashed
// before consuming, and offers it again) is answered with the record as it
// stands, crediting nothing.
//
// The purchase carries nothing of the game account it was bought for (the
// store is asked for a product id alone), so a proof belongs to the first
// account that presents it with a signature that holds, whether or not its
// credit then goes through; any other account presenting it is refused.
class PremiumCredit {
 public:
  struct Purchase {
    std::string productId;
    std::string orderId;
  };

  // The Base64 DER public key proofs are checked with; empty refuses every
  // proof. Set before the server takes requests.
  static void setPublicKey(std::string publicBase64);

  static constexpr const char* PATH = "credit/acquirePremium";

  static void apply(ModifierRules::Change& c);
  // Notes `username` as the account that presented the proof in `payload`
  // first, when its signature holds; nothing otherwise. Runs outside the
  // request's change, so that a refused credit keeps the note.
  static void notePresented(AccountStore& store, const std::string& username, const platform::Value& payload);

  // The stones of a product id "magicstone" + decimal digits (1 to 999), or none.
  static std::optional<int> quantityOf(std::string_view productId);
  // The product and order ids of signed purchase data (a JSON object with
  // the texts "productId" and "orderId"), or none when it does not read.
  static std::optional<Purchase> read(std::string_view signedData);
};

}  // namespace devserver
