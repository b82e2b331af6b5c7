/*
 * Turns a field's text into checked numbers or IDs, with whole and amount both building on number.
 */
#include "view/up/debugInput.h"

#include <cmath>

#include "connector/Utils.h"
#include "platform/core/Value.h"

namespace qwd {

std::optional<double> debugInput::number(std::string_view text) {
  const double n = platform::textToNumber(text);
  if (!std::isfinite(n)) return std::nullopt;
  return n;
}

std::optional<double> debugInput::whole(std::string_view text, double low, double high) {
  auto n = number(text);
  // Empty text reads as 0, so it passes only when the range holds 0: whole("", 0, 6) gives 0,
  // whole("", 1, 6) gives none.
  if (!n || *n != std::floor(*n) || *n < low || *n > high) return std::nullopt;
  return n;
}

std::optional<double> debugInput::amount(std::string_view text) {
  auto n = number(text);
  if (!n || *n <= 0 || *n != std::floor(*n)) return std::nullopt;
  return n;
}

std::string debugInput::id(std::string_view text) { return Utils::trim(text); }

std::vector<std::string> debugInput::ids(std::string_view text) {
  if (Utils::trim(text).empty()) return {};
  return Utils::parseCommaSeparatedString(platform::Value(std::string(text)));
}

}  // namespace qwd
