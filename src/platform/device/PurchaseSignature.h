#pragma once

#include <string>
#include <string_view>

namespace platform {

// The signature of a store's purchase data: RSA with SHA-256 over the
// purchase data's bytes, carried as standard Base64. The public key travels
// as the Base64 text of its DER form (SubjectPublicKeyInfo; 392 characters
// for a 2048-bit key), as stores hand it to apps.
class PurchaseSignature {
 public:
  struct KeyPair {
    std::string privatePem;    // PKCS#8 PEM, for the signing store only
    std::string publicBase64;  // the setting
  };

  // A new 2048-bit key pair. Throws platform::Error when OpenSSL fails.
  static KeyPair generate();
  // The Base64 signature of `data`. Throws platform::Error for a key that
  // does not read.
  static std::string sign(std::string_view privatePem, std::string_view data);
  // Whether `signatureBase64` signs `data` under the public key. Any input
  // that does not read (key, Base64, signature) is simply false.
  static bool verify(std::string_view publicBase64, std::string_view data, std::string_view signatureBase64) noexcept;
};

}  // namespace platform
