#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qwd {

// The two inputs of the device transfer, checked. Accepted, once leading and
// trailing spaces, carriage returns and line feeds are removed: a user
// number of exactly 9 ASCII digits, and a device-change code of the capital
// letter "M" followed by exactly 9 ASCII digits.
struct TransferEntry {
  // The user number as entered (9 digits).
  std::string userNumber;
  // The 9 digits of the code, without its "M".
  std::string codeDigits;

  // The entry, or nothing when either input has not its accepted form.
  static std::optional<TransferEntry> parse(std::string_view userNumber, std::string_view code);
};

}  // namespace qwd
