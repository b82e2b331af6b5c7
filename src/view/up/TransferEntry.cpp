/*
 * Trims both inputs and checks their exact length and digits: the number "123456789" with the code
 * "M987654321" gives an entry whose `codeDigits` is "987654321".
 */
#include "view/up/TransferEntry.h"

#include <algorithm>

#include "connector/Utils.h"

namespace qwd {

namespace {
bool nineDigits(std::string_view s) {
  return s.size() == 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::optional<TransferEntry> TransferEntry::parse(std::string_view userNumber, std::string_view code) {
  const std::string number = Utils::trim(userNumber);
  const std::string trimmedCode = Utils::trim(code);
  if (!nineDigits(number)) return std::nullopt;
  // The length is tested first, because `substr(1)` throws on an empty view.
  if (trimmedCode.size() != 10 || trimmedCode[0] != 'M' || !nineDigits(std::string_view(trimmedCode).substr(1)))
    return std::nullopt;
  return TransferEntry{number, trimmedCode.substr(1)};
}

}  // namespace qwd
