/*
 * Measures text by adding up glyph advances taken from FreeType at one reference size and scaling
 * the sum to the size asked for. Text is walked with decodeUtf8, which the UTF-16 helpers use too.
 * The constructor opens up to two faces, and advance fills a cache per weight as characters turn
 * up. Measuring writes to that shared cache without a lock, so calls must not overlap across
 * threads.
 */
#include "platform/display/TextMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "platform/core/Log.h"

namespace platform {

namespace {

const char* const kRegularFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
};
const char* const kBoldFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc",
};

// Sizes are measured at this reference pixel size and scaled linearly, so a
// glyph's advance is loaded once per face.
constexpr int kReferencePx = 64;

}  // namespace

char32_t decodeUtf8(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the text uses up one byte only: a two-byte lead at index 4 of
  // 5 gives U+FFFD and decoding goes on at 5.
  if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits; each later byte adds six, so E3 81 82 grows from 3 to 0xC1
  // to 0x3042.
  char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

size_t utf16Length(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) n += decodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
  return n;
}

std::string utf16Prefix(std::string_view utf8, size_t units) {
  size_t n = 0, i = 0;
  while (i < utf8.size()) {
    size_t start = i;
    size_t w = decodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
    // A character of two units that meets a limit with one unit left is dropped whole, so the
    // prefix can be shorter than asked.
    if (n + w > units) return std::string(utf8.substr(0, start));
    n += w;
  }
  return std::string(utf8);
}

struct TextMetrics::Impl {
  FT_Library ft = nullptr;
  FT_Face faces[2] = {nullptr, nullptr};
  std::unordered_map<char32_t, double> advances[2];  // at kReferencePx
  double lineHeightRef[2] = {0, 0};
  bool warned = false;

  FT_Face face(bool bold) {
    FT_Face f = faces[bold ? 1 : 0];
    // Without a bold face, bold text takes the regular advances, cached in the bold slot.
    if (!f && bold) f = faces[0];
    if (!f && !warned) {
      warned = true;
      logLine("text metrics: the CJK font is missing; using approximate widths");
    }
    return f;
  }

  double advance(char32_t cp, bool bold) {
    auto& cache = advances[bold ? 1 : 0];
    if (auto it = cache.find(cp); it != cache.end()) return it->second;
    double a;
    FT_Face f = face(bold);
    if (!f) {
      a = cp < 0x80 ? kReferencePx / 2.0 : kReferencePx;
    } else if (FT_Load_Char(f, cp, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
      // The linear advance is 16.16 fixed point, so 65536 stands for one pixel and fractions
      // survive.
      a = static_cast<double>(f->glyph->linearHoriAdvance) / 65536.0;
    } else {
      a = kReferencePx / 2.0;
    }
    cache.emplace(cp, a);
    return a;
  }
};

TextMetrics::TextMetrics() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->ft) != 0) {
    impl_->ft = nullptr;
    return;
  }
  for (int b = 0; b < 2; ++b) {
    std::string path = fontPath(b == 1);
    if (path.empty()) continue;
    FT_Face f = nullptr;
    if (FT_New_Face(impl_->ft, path.c_str(), 0, &f) != 0) continue;
    FT_Set_Pixel_Sizes(f, 0, kReferencePx);
    impl_->faces[b] = f;
    // Font units to reference pixels: a height of 1500 on a 1000-unit em gives 96.
    impl_->lineHeightRef[b] =
        static_cast<double>(f->height) * kReferencePx / static_cast<double>(f->units_per_EM);
  }
}

TextMetrics::~TextMetrics() {
  // FT_Done_FreeType also frees the faces still open, so they must be released before it.
  for (FT_Face f : impl_->faces)
    if (f) FT_Done_Face(f);
  if (impl_->ft) FT_Done_FreeType(impl_->ft);
}

TextMetrics& TextMetrics::instance() {
  static TextMetrics metrics;
  return metrics;
}

std::string TextMetrics::fontPath(bool bold) {
  for (const char* p : bold ? kBoldFonts : kRegularFonts) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return {};
}

double TextMetrics::lineWidth(std::string_view utf8, double size, bool bold) {
  double w = 0;
  for (size_t i = 0; i < utf8.size();) w += impl_->advance(decodeUtf8(utf8, i), bold);
  return w * size / kReferencePx;
}

double TextMetrics::lineHeight(double size, bool bold) {
  double h = impl_->lineHeightRef[bold && impl_->faces[1] ? 1 : 0];
  // With no face loaded a line is 1.2 times the size: 10 px gives 12.
  if (h <= 0) h = kReferencePx * 1.2;
  return h * size / kReferencePx;
}

}  // namespace platform
