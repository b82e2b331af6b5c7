#pragma once

#include "platform/core/Value.h"

namespace qwd {

// How the player records from the game server read their numbers and flags.
class WireValue {
 public:
  WireValue() = delete;

  // A number as itself, a flag as 1 or 0, null as 0, a text as the decimal
  // number it spells (the empty text 0); NaN for an absent value, a text
  // that is no number, a list or a record.
  static double number(const platform::Value& value);
  // `number`, with 0 in place of NaN.
  static double numberOrZero(const platform::Value& value);
  // True when `number` gives a number other than 0 (so 1, true and "1").
  static bool flag(const platform::Value& value);
};

}  // namespace qwd
