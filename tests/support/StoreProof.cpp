/*
 * Makes purchases whose JSON data is signed with one key pair, generated on first use and shared
 * by the whole process, so that any proof made here matches that pair's public key.
 */
#include "support/StoreProof.h"

#include "platform/core/Value.h"

namespace testsupport {

const platform::PurchaseSignature::KeyPair& storeKey() {
  static const platform::PurchaseSignature::KeyPair key = platform::PurchaseSignature::generate();
  return key;
}

platform::Purchase signedPurchase(const std::string& productId, const std::string& orderId) {
  const std::string data = platform::Value(platform::Record{{"productId", productId}, {"orderId", orderId}}).toJson();
  // The signature covers these exact bytes, so the signed string itself is returned.
  return {productId, data, platform::PurchaseSignature::sign(storeKey().privatePem, data)};
}

}  // namespace testsupport
