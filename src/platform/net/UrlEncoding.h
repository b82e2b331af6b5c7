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

  // `url` as it may be shown in a trace: a user name and password before the
  // host ("http://user:secret@host/") are replaced by "***"; the rest stays.
  static std::string maskUserinfo(std::string_view url);
  // `url` as a failure's log line names it: scheme, host and path only, with
  // no user name, password, query or fragment.
  static std::string forLog(std::string_view url);
};

}  // namespace platform
