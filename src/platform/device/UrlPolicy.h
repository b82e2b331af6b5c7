#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The URL schemes one feature may open (the browser: http and https; the
// invitations: LINE and mailto; the community chat: its app scheme). A URL
// passes only when it starts with a well-formed scheme that is in the list
// (compared without case) and holds no spaces or control characters.
class UrlPolicy {
 public:
  UrlPolicy(std::initializer_list<std::string_view> schemes);

  // http and https.
  static const UrlPolicy& web();

  // The lower-cased scheme of `url`, or none when it does not start with one.
  static std::optional<std::string> schemeOf(std::string_view url);

  bool allows(std::string_view url) const;
  bool allowsScheme(std::string_view scheme) const;
  const std::vector<std::string>& schemes() const { return schemes_; }

 private:
  std::vector<std::string> schemes_;
};

}  // namespace platform
