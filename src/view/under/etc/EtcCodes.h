#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace qwd {

// The readers of the two code pages' outside input: the campaign code the
// player types and the server's device-change code reply.
class EtcCodes {
 public:
  // The longest campaign code the page takes, in characters.
  static constexpr size_t MAX_CAMPAIGN_CODE = 64;
  // The longest device-change code the page shows.
  static constexpr size_t MAX_DEVICE_CODE = 16;

  // The campaign code to send for the typed text: trimmed of blanks
  // (full-width ones included) at both ends; none when nothing is left, when
  // it is longer than MAX_CAMPAIGN_CODE characters, or when it holds a
  // control character or is no UTF-8.
  static std::optional<std::string> campaignCode(std::string_view typed);
  // What the code box shows for a "users/getKishuhenCode" reply: "M" and the
  // code when the reply's `code` is a text of 1 to MAX_DEVICE_CODE ASCII
  // letters and digits; empty otherwise.
  static std::string deviceChangeCode(const platform::Value& reply);
  // The `status` text of a refused call's reply; empty when it has none.
  static std::string statusOf(const platform::Value& reply);
};

}  // namespace qwd
