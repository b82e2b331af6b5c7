#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A stretch of text with one look.
struct TextRun {
  std::string text;  // UTF-8; line breaks are '\n'
  std::optional<uint32_t> color;
  bool bold = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The HTML subset of text fields: <br>, <font color="..."> and <b>, with the
// entities &lt; &gt; &amp; &quot; &apos; &nbsp; and numeric ones. Colours are
// "#RRGGBB" or "0xRRGGBB" in either case, quoted or not.
//
// Bad input never fails: an unknown tag or entity (or a lone '<' or '&')
// shows as text; a trailing partial tag (a reveal cut inside "<font ...") is
// hidden; an unclosed <font> or <b> runs to the end; a stray closing tag of
// the subset is dropped; a font colour that does not parse keeps the colour.
class HtmlText {
 public:
  static std::vector<TextRun> parse(std::string_view html);
  // The runs' text joined.
  static std::string plainText(const std::vector<TextRun>& runs);
  // Escapes '<', '>', '&' and '"' so that `text` shows as it is.
  static std::string escape(std::string_view text);
  // Parses "#RRGGBB" / "0xRRGGBB" (either case); nullopt when it does not parse.
  static std::optional<uint32_t> parseColor(std::string_view text);
};

}  // namespace platform
