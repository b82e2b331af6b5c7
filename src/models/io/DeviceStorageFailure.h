#pragma once

#include <optional>
#include <string>

#include "platform/core/Error.h"

namespace qwd {

// A failure of the device's own storage (a file or the key-value store that
// cannot be written), told apart from a failed request so that the player is
// shown what to do about it instead of the connection retry text. The error's
// message names the cause for the debug output; its detail carries the text
// for the player.
class DeviceStorageFailure {
 public:
  static constexpr const char* KIND = "device storage";
  // The credentials of a new account cannot be written.
  static constexpr const char* CREDENTIALS_NOTICE =
      "端末の空き容量が不足しているため、アカウント情報を保存できませんでした。"
      "空き容量を増やしてから、画面をタップしてもう一度お試しください。";
  // The device key that protects the password cannot be written.
  static constexpr const char* DEVICE_KEY_NOTICE =
      "端末にアカウントの鍵ファイルを保存できませんでした。"
      "空き容量を増やしてから、画面をタップしてもう一度お試しください。";

  // An error with `cause` as its message and `notice` as the player's text.
  static platform::Error make(std::string cause, const char* notice);
  // The player's text of a device-storage failure; none for any other error.
  static std::optional<std::string> noticeOf(const platform::Error& error);
};

}  // namespace qwd
