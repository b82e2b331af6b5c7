/*
 * Decides whether a URL may be handed on by its scheme and its characters. The scheme is cut out
 * and lower-cased, looked up in a list that was lower-cased when the policy was built, and only
 * then is the whole URL scanned.
 */
#include "platform/device/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters: a char above 0x7F may be negative, and std::tolower is undefined for that.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

UrlPolicy::UrlPolicy(std::initializer_list<std::string_view> schemes) {
  for (auto s : schemes) schemes_.push_back(lower(s));
}

const UrlPolicy& UrlPolicy::web() {
  static const UrlPolicy policy{"http", "https"};
  return policy;
}

std::optional<std::string> UrlPolicy::schemeOf(std::string_view url) {
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  auto colon = url.find(':');
  // A URL such as "://host" has its colon at 0 and so no scheme.
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  return lower(url.substr(0, colon));
}

bool UrlPolicy::allowsScheme(std::string_view scheme) const {
  return std::find(schemes_.begin(), schemes_.end(), lower(scheme)) != schemes_.end();
}

bool UrlPolicy::allows(std::string_view url) const {
  auto scheme = schemeOf(url);
  if (!scheme || !allowsScheme(*scheme)) return false;
  // Spaces and control characters have no place in a URL and could be taken
  // apart by whatever program receives it.
  return std::none_of(url.begin(), url.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f;
  });
}

}  // namespace platform
