#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Rendered glyphs of the bundled CJK font (FreeType; the font files that
// TextMetrics measures with), kept by code point,
// pixel size and weight. Bold text uses the bold face when it is installed,
// else an emboldened regular face. When no font file is found, glyphs are
// empty boxes of the size's advance (logged once).
class GlyphCache {
 public:
  struct Glyph {
    int width = 0, height = 0;  // coverage bitmap size
    int left = 0, top = 0;      // bitmap offset from the pen (top: up from the baseline)
    double advance = 0;         // pixels
    std::vector<uint8_t> coverage;  // width × height, 0..255
  };

  // The process-wide cache (faces load on first use).
  static GlyphCache& instance();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Sizes are clamped to 1..512 px.
  const Glyph& glyph(char32_t codePoint, int pixelSize, bool bold);
  // Distance from the top of a line to its baseline, and the line height.
  double ascent(int pixelSize, bool bold);
  double lineHeight(int pixelSize, bool bold);

  static std::string fontPath(bool bold);

 private:
  GlyphCache();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
