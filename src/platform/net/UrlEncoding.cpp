#include "platform/net/UrlEncoding.h"

namespace platform {

namespace {
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string UrlEncoding::encodeComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string UrlEncoding::formText(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += encodeComponent(name);
    out += '=';
    out += encodeComponent(value);
  }
  return out;
}

std::string UrlEncoding::decodeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

namespace {

// Where the authority of `url` starts (after "scheme://") and ends; npos
// for the start when `url` has none.
std::pair<size_t, size_t> authority(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {std::string_view::npos, 0};
  const size_t from = scheme + 3;
  size_t to = url.find_first_of("/?#", from);
  if (to == std::string_view::npos) to = url.size();
  return {from, to};
}

}  // namespace

std::string UrlEncoding::maskUserinfo(std::string_view url) {
  const auto [from, to] = authority(url);
  if (from == std::string_view::npos) return std::string(url);
  const size_t at = url.substr(from, to - from).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, from)) + "***" + std::string(url.substr(from + at));
}

std::string UrlEncoding::forLog(std::string_view url) {
  const size_t end = url.find_first_of("?#");
  std::string_view kept = url.substr(0, end);
  const auto [from, to] = authority(kept);
  if (from == std::string_view::npos) return std::string(kept);
  const size_t at = kept.substr(from, to - from).rfind('@');
  if (at == std::string_view::npos) return std::string(kept);
  return std::string(kept.substr(0, from)) + std::string(kept.substr(from + at + 1));
}

}  // namespace platform
