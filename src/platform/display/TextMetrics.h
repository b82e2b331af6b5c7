#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Measures text with FreeType and the bundled CJK font (Noto Sans CJK from
// fonts-noto-cjk), which the window draws with too, so that headless and
// windowed runs lay out alike. Every font name maps to this font; bold text
// uses its bold face. When the font files are missing, widths fall back to
// half the size per ASCII character and the full size for others (logged once).
class TextMetrics {
 public:
  // The process-wide instance (fonts are loaded on first use).
  static TextMetrics& instance();
  ~TextMetrics();

  // Advance width in pixels of one line of UTF-8 text at `size` px.
  double lineWidth(std::string_view utf8, double size, bool bold);
  // Height of one line at `size` px (ascent + descent + line gap).
  double lineHeight(double size, bool bold);
  // The font file the faces come from ("" when none was found).
  static std::string fontPath(bool bold);

 private:
  TextMetrics();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes one UTF-8 code point at `i` (advancing it); malformed bytes give U+FFFD.
char32_t decodeUtf8(std::string_view s, size_t& i);
// The number of UTF-16 code units of a UTF-8 text (the runtime's text length).
size_t utf16Length(std::string_view utf8);
// The first `units` UTF-16 code units of a UTF-8 text (a pair is never split).
std::string utf16Prefix(std::string_view utf8, size_t units);

}  // namespace platform
