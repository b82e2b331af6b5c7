/*
 * Adds up a weight per character in one pass over the bytes, without decoding the characters.
 */
#include "utils/stringCounter.h"

#include <string_view>

namespace qwd {

namespace {

bool weighsNothing(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return std::string_view("@*_+-./\r\n").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

int32_t stringCounter::xGetCharLength(std::string_view text) const {
  int32_t weight = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      weight += weighsNothing(c) ? 0 : 1;
      continue;
    }
    // Skips the continuation bytes so that a character counts once: "aあ!" weighs 0 + 2 + 1 = 3.
    weight += 2;
    while (i + 1 < text.size() && isContinuation(static_cast<unsigned char>(text[i + 1]))) ++i;
  }
  return weight;
}

}  // namespace qwd
