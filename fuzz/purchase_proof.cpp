// A purchase proof as a client hands it in: the public key, the signed
// purchase data and the signature, split at the first two newlines. A key
// of our own is tried too, so that the signature path past the key is fed.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/device/PurchaseSignature.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto key = platform::PurchaseSignature::generate();
  const std::string input(fuzzsupport::text(data, size));
  const size_t a = input.find('\n');
  const size_t b = a == std::string::npos ? std::string::npos : input.find('\n', a + 1);
  const std::string given = input.substr(0, a);
  const std::string signedData = a == std::string::npos ? "" : input.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
  const std::string signature = b == std::string::npos ? "" : input.substr(b + 1);
  (void)platform::PurchaseSignature::verify(given, signedData, signature);
  (void)platform::PurchaseSignature::verify(key.publicBase64, signedData, signature);
  return 0;
}
