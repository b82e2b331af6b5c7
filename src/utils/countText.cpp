/*
 * Applies the caller's rounding first and only then makes the text, so the digits shown are those
 * of the rounded value.
 */
#include "utils/countText.h"

#include <cmath>

#include "platform/core/Value.h"

namespace qwd {

namespace {
// For -2.5, Floor and Nearest give -3, Ceil and Trunc give -2.
double rounded(double value, Rounding rounding) {
  switch (rounding) {
    case Rounding::None: return value;
    case Rounding::Floor: return std::floor(value);
    case Rounding::Ceil: return std::ceil(value);
    case Rounding::Trunc: return std::trunc(value);
    case Rounding::Nearest: return std::round(value);
  }
  return value;
}
}  // namespace

std::string countText(double value, Rounding rounding) { return platform::numberToText(rounded(value, rounding)); }

}  // namespace qwd
