#pragma once

#include <string>

namespace qwd {

// Large counts in short form: above 1,000,000 in "M", above 1000 in "K",
// with at most two decimals in their shortest form (1.5K, 1.23K); smaller
// counts unchanged (1000 stays "1000").
class shortNumberDisplay {
 public:
  // Rounded to two decimals, halves up (1235 gives "1.24K").
  std::string roundChanger(double n) const;
  // Cut to two decimals (1235 gives "1.23K"), so that an owned count never
  // shows more than it is.
  std::string floorChanger(double n) const;

 private:
  static std::string shorten(double n, bool round);
};

}  // namespace qwd
