#include "platform/render/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/TextMetrics.h"

namespace platform {

namespace {
uint64_t key(char32_t cp, int size, bool bold) {
  return static_cast<uint64_t>(cp) << 20 | static_cast<uint64_t>(size) << 1 | (bold ? 1 : 0);
}
}  // namespace

struct GlyphCache::Impl {
  FT_Library lib = nullptr;
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;  // nullptr: embolden the regular face
  std::unordered_map<uint64_t, Glyph> glyphs;
  // The ascent and line height of each size and weight, in pixels.
  struct Metrics {
    double ascent, lineHeight;
  };
  std::unordered_map<uint64_t, Metrics> sizes;
  const Metrics& metrics(int size, bool wantBold);

  Impl() {
    if (FT_Init_FreeType(&lib) != 0) {
      lib = nullptr;
      logLine("text drawing: FreeType does not start; glyphs are empty boxes");
      return;
    }
    std::string r = fontPath(false), b = fontPath(true);
    if (r.empty() || FT_New_Face(lib, r.c_str(), 0, &regular) != 0) {
      regular = nullptr;
      logLine("text drawing: the CJK font is missing; glyphs are empty boxes");
      return;
    }
    if (!b.empty() && b != r && FT_New_Face(lib, b.c_str(), 0, &bold) != 0) bold = nullptr;
  }
  ~Impl() {
    if (bold) FT_Done_Face(bold);
    if (regular) FT_Done_Face(regular);
    if (lib) FT_Done_FreeType(lib);
  }

  FT_Face faceFor(int size, bool wantBold) {
    FT_Face f = wantBold && bold ? bold : regular;
    if (f) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size));
    return f;
  }

  Glyph render(char32_t cp, int size, bool wantBold) {
    Glyph g;
    FT_Face f = faceFor(size, wantBold);
    if (!f || FT_Load_Char(f, cp, FT_LOAD_DEFAULT) != 0) {
      g.advance = cp < 0x80 ? size * 0.5 : size;
      return g;
    }
    if (wantBold && !bold && f->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&f->glyph->outline, size * 2);  // 26.6 units: 1/32 of the size
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      g.advance = f->glyph->advance.x / 64.0;
      return g;
    }
    const FT_Bitmap& bm = f->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = f->glyph->bitmap_left;
    g.top = f->glyph->bitmap_top;
    g.advance = f->glyph->advance.x / 64.0;
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
      std::copy_n(bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, g.width,
                  g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
    return g;
  }
};

GlyphCache& GlyphCache::instance() {
  static GlyphCache cache;
  return cache;
}

GlyphCache::GlyphCache() : impl_(std::make_unique<Impl>()) {}
GlyphCache::~GlyphCache() = default;

std::string GlyphCache::fontPath(bool bold) {
  std::string p = TextMetrics::fontPath(bold);
  return p.empty() && bold ? TextMetrics::fontPath(false) : p;
}

const GlyphCache::Glyph& GlyphCache::glyph(char32_t codePoint, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  uint64_t k = key(codePoint, pixelSize, bold);
  auto it = impl_->glyphs.find(k);
  if (it != impl_->glyphs.end()) return it->second;
  return impl_->glyphs.emplace(k, impl_->render(codePoint, pixelSize, bold)).first->second;
}

const GlyphCache::Impl::Metrics& GlyphCache::Impl::metrics(int size, bool wantBold) {
  const uint64_t k = key(0, size, wantBold);
  if (auto it = sizes.find(k); it != sizes.end()) return it->second;
  Metrics m{size * 0.88, size * 1.2};
  if (FT_Face f = faceFor(size, wantBold)) m = {f->size->metrics.ascender / 64.0, f->size->metrics.height / 64.0};
  return sizes.emplace(k, m).first->second;
}

double GlyphCache::ascent(int pixelSize, bool bold) { return impl_->metrics(std::clamp(pixelSize, 1, 512), bold).ascent; }

double GlyphCache::lineHeight(int pixelSize, bool bold) {
  return impl_->metrics(std::clamp(pixelSize, 1, 512), bold).lineHeight;
}

}  // namespace platform
