#pragma once

#include <string>

#include "platform/device/BillingService.h"
#include "platform/device/PurchaseSignature.h"

namespace testsupport {

// The store key pair of the tests, made once per test binary: the stand-in
// checks purchase proofs with its public key, the fake store signs with it.
const platform::PurchaseSignature::KeyPair& storeKey();
// A purchase of `productId` as the store returns it: the purchase data
// {"productId", "orderId"} signed with the test store's key.
platform::Purchase signedPurchase(const std::string& productId, const std::string& orderId);

}  // namespace testsupport
