#include "models/dynamics/WireValue.h"

#include <cmath>
#include <limits>

namespace qwd {

double WireValue::number(const platform::Value& value) {
  if (value.isNumber()) return value.asNumber();
  if (value.isFlag()) return value.asFlag() ? 1 : 0;
  if (value.isNull()) return 0;
  if (value.isText()) return platform::textToNumber(value.asText());
  return std::numeric_limits<double>::quiet_NaN();
}

double WireValue::numberOrZero(const platform::Value& value) {
  double n = number(value);
  return std::isnan(n) ? 0 : n;
}

bool WireValue::flag(const platform::Value& value) {
  double n = number(value);
  return !std::isnan(n) && n != 0;
}

}  // namespace qwd
