/*
 * Turns typed search text into a number: `read` goes through `trim` first, so text of blanks alone
 * returns 0 without reaching `platform::textToNumber`; blanks inside the text stay.
 */
#include "utils/friends/playerNumber.h"

#include "platform/core/Value.h"

namespace qwd {

std::string playerNumber::trim(const std::string& typed) {
  const char* blanks = " \r\n";
  const auto first = typed.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  const auto last = typed.find_last_not_of(blanks);
  return typed.substr(first, last - first + 1);
}

double playerNumber::read(const std::string& typed) {
  const std::string text = trim(typed);
  if (text.empty()) return 0;
  return platform::textToNumber(text);
}

}  // namespace qwd
