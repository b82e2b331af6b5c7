#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qwd {

// The wire cipher of the game server and the static content endpoint:
// AES-128-CBC with PKCS#7 padding, a fresh random 16-byte vector in front of
// the cipher blocks, the whole as standard Base64 with "=" padding on one line.
// Class-level only.
//
// The key is the wire-key setting, 16 characters taken as their UTF-8 bytes;
// it is never written to any output.
class Crypt {
 public:
  // The failure of every text or block that does not decipher. The error's
  // detail says which test it failed (see kDecipherFaults in WireCipher.cpp).
  static constexpr const char* DECRYPT_FAILED = "サーバーからの応答の復号に失敗しました";

  // Sets the wire key. Throws platform::Error unless it is exactly 16 bytes.
  static void setKey(std::string_view key);
  static void clearKey();
  static bool hasKey();

  // The cipher text of `plain` (its bytes enciphered as they are). Throws
  // platform::Error when no key is set.
  static std::string encryptSimple(std::string_view plain);

  // The plain text of `cipher`. Surrounding ASCII white space is ignored.
  // Throws platform::Error(DECRYPT_FAILED) when the text is not Base64, too
  // short, not a whole number of blocks or badly padded; platform::Error with
  // another text when no key is set.
  static std::string decryptSimple(std::string_view cipher);

  // Deciphers `bytes` (vector and cipher blocks, no Base64) in place and
  // returns them, now the plain bytes. Fails as `decryptSimple`; `bytes` is
  // unchanged then.
  static std::vector<std::uint8_t>& decryptImage(std::vector<std::uint8_t>& bytes);
};

}  // namespace qwd
