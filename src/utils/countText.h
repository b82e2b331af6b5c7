#pragma once

#include <string>

namespace qwd {

// How a count or sum is made whole before a screen shows it.
enum class Rounding {
  None,     // shown as it is, fractions too ("1.5")
  Floor,    // down to the whole number below (an owned count never shows more than it is)
  Ceil,     // up to the whole number above (a sum of fractions never shows less)
  Trunc,    // towards zero
  Nearest,  // to the nearest whole number, halves away from zero
};

// The text of a count or sum on a screen, rounded as the caller names it:
// digits with a leading "-" for a negative value, no grouping and no
// exponent below 1e21; a rounded value that is zero shows "0", never "-0".
// A value that is not a number shows "NaN" and an infinite one "Infinity"
// or "-Infinity", whatever the rounding.
std::string countText(double value, Rounding rounding);

}  // namespace qwd
