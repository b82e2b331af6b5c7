#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qwd {

// Keeps the device account's password in protected form: enciphered with
// AES-256-GCM under a per-device key that lives in a file of its own in the
// data directory, readable and writable by its owner only.
//
// The protected form is text ("g1:" and Base64 of nonce, tag and cipher
// text), fit for the key-value store. Neither call logs or returns the key.
class PasswordVault {
 public:
  static constexpr const char* KEY_FILE_NAME = "device.key";
  static constexpr const char* KEY_FILE_OPEN = "the device key file cannot be read: ";
  static constexpr const char* KEY_FILE_WRITE = "the device key file cannot be written: ";
  static constexpr const char* KEY_FILE_TOO_OPEN = "the device key file may be read by others: ";
  static constexpr const char* KEY_FILE_DAMAGED = "the device key file is damaged: ";
  static constexpr const char* STORED_DAMAGED = "the stored password cannot be read back";

  // Enciphers `clear` under the device key, creating the key file (mode
  // 0600) when there is none. Throws platform::Error when the key file
  // cannot be read or is open to others, and a DeviceStorageFailure naming
  // the cause when it cannot be written (no half-written key file is left).
  static std::string protect(std::string_view clear);
  // Deciphers a protected password. Throws platform::Error (never crashes)
  // when the key file is missing, open to others or damaged, or when the
  // text was not made by `protect` under this key.
  static std::string unprotect(std::string_view stored);

  // The key file in the current data directory.
  static std::filesystem::path keyFile();

 private:
  static std::string readKey(bool createWhenMissing);
};

}  // namespace qwd
