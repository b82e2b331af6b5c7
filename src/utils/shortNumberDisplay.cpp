/*
 * Shortens a count by taking the first unit it exceeds and keeping two decimals, rounded or cut.
 */
#include "utils/shortNumberDisplay.h"

#include <cmath>

#include "platform/core/Value.h"

namespace qwd {

namespace {

struct Unit {
  double above;
  const char* suffix;
};
// The largest unit stands first because the first match wins; otherwise 2,000,000 would end in
// "K".
constexpr Unit kUnits[] = {{1000000, "M"}, {1000, "K"}};

}  // namespace

std::string shortNumberDisplay::roundChanger(double n) const { return shorten(n, true); }

std::string shortNumberDisplay::floorChanger(double n) const { return shorten(n, false); }

std::string shortNumberDisplay::shorten(double n, bool round) {
  for (const Unit& u : kUnits) {
    if (n > u.above) {
      // In hundredths first: n × 100 and the division are exact for counts.
      const double hundredths = n * 100 / u.above;
      // The unit is already fixed here, so 999,999 rounds to 100000 hundredths and reads "1000K".
      const double kept = round ? std::floor(hundredths + 0.5) : std::floor(hundredths);
      return platform::numberToText(kept / 100) + u.suffix;
    }
  }
  return platform::numberToText(n);
}

}  // namespace qwd
