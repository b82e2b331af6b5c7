#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qwd {

// The wire cipher under one key of its own: AES-128-CBC with PKCS#7
// padding, a fresh random 16-byte vector in front of the cipher blocks, the
// whole as standard Base64 with "=" padding on one line. The client's
// class-level `Crypt` holds one; a server in the same process holds another,
// so neither sees the other's key. Safe to use from several threads at once.
//
// The key is 16 characters taken as their UTF-8 bytes; it is never written
// to any output and is wiped when the cipher ends.
class WireCipher {
 public:
  // Throws platform::Error unless `key` is exactly 16 bytes.
  explicit WireCipher(std::string_view key);
  ~WireCipher();
  WireCipher(const WireCipher&) = delete;
  WireCipher& operator=(const WireCipher&) = delete;

  // The cipher text of `plain` (its bytes enciphered as they are).
  std::string encrypt(std::string_view plain) const;

  // The plain text of `cipher`. Surrounding ASCII white space is ignored.
  // Throws platform::Error(DECRYPT_FAILED) when the text is not Base64, too
  // short, not a whole number of blocks or badly padded; the error's detail
  // says which.
  std::string decrypt(std::string_view cipher) const;

  // Deciphers `bytes` (vector and cipher blocks, no Base64) in place and
  // returns them, now the plain bytes. Fails as `decrypt`; `bytes` is
  // unchanged then.
  std::vector<std::uint8_t>& decryptBytes(std::vector<std::uint8_t>& bytes) const;

  static constexpr const char* DECRYPT_FAILED = "サーバーからの応答の復号に失敗しました";
  static constexpr std::size_t KEY_SIZE = 16;

 private:
  std::array<unsigned char, KEY_SIZE> key_{};
};

}  // namespace qwd
