#pragma once

#include <string>

namespace qwd {

// The player number typed into the friend search: spaces, carriage returns
// and line feeds trimmed at both ends, then read as a number, leading zeros
// not counting ("012345678" is 12345678); empty text reads as 0 and text
// that is no number as NaN (sent as JSON null).
class playerNumber {
 public:
  static std::string trim(const std::string& typed);
  static double read(const std::string& typed);
};

}  // namespace qwd
