#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Percent-encoding of address parts (RFC 3986): every byte but the
// unreserved letters, digits and "-._~" becomes "%XX".
class UrlEncoding {
 public:
  static std::string encodeComponent(std::string_view text);
  // "name=value" pairs, each side encoded, joined by "&".
  static std::string formText(const std::vector<std::pair<std::string, std::string>>& fields);
  // The reverse of `encodeComponent` ("+" stays "+"); a broken "%" escape is
  // kept as it stands.
  static std::string decodeComponent(std::string_view text);
};

}  // namespace platform
