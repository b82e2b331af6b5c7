/*
 * Checks outside text before it is sent or shown. Typed codes lose the blanks at both ends, then
 * are counted and validated in one pass; reply fields are used when they hold text. Bad input
 * yields none or an empty string instead of an error.
 */
#include "view/under/etc/EtcCodes.h"

#include <algorithm>

namespace qwd {

namespace {

constexpr std::string_view kFullWidthSpace = "\xE3\x80\x80";

// The width of the blank that starts (or, with `atEnd`, ends) `s`; 0 when
// none does.
size_t blank(std::string_view s, bool atEnd) {
  if (s.empty()) return 0;
  const char c = atEnd ? s.back() : s.front();
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return 1;
  // The full-width space is three bytes in UTF-8, so it needs its own comparison and a wider cut.
  if (s.size() >= 3 && (atEnd ? s.substr(s.size() - 3) : s.substr(0, 3)) == kFullWidthSpace) return 3;
  return 0;
}

// The number of characters of `s`, or none when it is no UTF-8 or holds a
// control character.
std::optional<size_t> plainLength(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // This check comes before the loop so that continuation bytes are not read past the end.
    if (len == 0 || i + len > s.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    i += len;
    // Counts characters, not bytes: E3 81 82 starts with a lead byte of length 3 and adds 1.
    ++n;
  }
  return n;
}

}  // namespace

std::optional<std::string> EtcCodes::campaignCode(std::string_view typed) {
  while (size_t w = blank(typed, false)) typed.remove_prefix(w);
  while (size_t w = blank(typed, true)) typed.remove_suffix(w);
  if (typed.empty()) return std::nullopt;
  const auto length = plainLength(typed);
  if (!length || *length > MAX_CAMPAIGN_CODE) return std::nullopt;
  return std::string(typed);
}

std::string EtcCodes::deviceChangeCode(const platform::Value& reply) {
  const platform::Value& code = reply["code"];
  if (!code.isText()) return "";
  const std::string& c = code.asText();
  const bool plain = !c.empty() && c.size() <= MAX_DEVICE_CODE && std::all_of(c.begin(), c.end(), [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
  });
  // The prefix is added after the limit was checked, so a code of 16 characters shows as 17.
  return plain ? "M" + c : "";
}

std::string EtcCodes::statusOf(const platform::Value& reply) {
  const platform::Value& status = reply["status"];
  return status.isText() ? status.asText() : "";
}

}  // namespace qwd
