/*
 * Checks that the row functions for opaque targets give exactly the pixels of the general blend in
 * normal mode. Each test builds the wanted row by calling that blend pixel by pixel, runs the row
 * function on a copy of the same targets and compares the whole vectors.
 */
#include "platform/display/PixelRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display/PixelBlend.h"

namespace {

using namespace platform;

// What the general blend gives each pixel of a row.
std::vector<uint32_t> blendedOneByOne(std::vector<uint32_t> dst, const std::vector<uint32_t>& src) {
  // The target is a copy, so the caller can use the same row again. The source needs at least as
  // many pixels as the target.
  for (size_t i = 0; i < dst.size(); ++i) pixel::blend(dst[i], src[i], BlendMode::Normal, true);
  return dst;
}

// Opaque targets of many colours, and sources of every alpha over them.
std::vector<uint32_t> targets(size_t n) {
  std::vector<uint32_t> out(n);
  uint32_t seed = 7;
  for (auto& p : out) {
    // Fixed start and wrapping unsigned arithmetic: the same colours come out on each run, so a
    // failure can be repeated.
    seed = seed * 1103515245 + 12345;
    // The shift binds before the or, so the upper 24 bits of the seed become the colour and the
    // alpha stays 0xFF.
    p = 0xFF000000 | seed >> 8;
  }
  return out;
}

const uint32_t kColours[] = {0x000000, 0xFFFFFF, 0x123456, 0xFF0080, 0x7F807F, 0x01FE02};

TEST(PixelRows, EveryAlphaOverEveryTargetGivesTheGeneralBlend) {
  for (uint32_t colour : kColours) {
    std::vector<uint32_t> src;
    // The colour is not scaled by the alpha, so a clear pixel with a white colour is among the
    // sources.
    for (uint32_t a = 0; a < 256; ++a) src.push_back(a << 24 | colour);
    const std::vector<uint32_t> dst = targets(src.size());
    std::vector<uint32_t> rows = dst;
    pixel::overOpaqueRow(rows.data(), src.data(), static_cast<int>(rows.size()));
    EXPECT_EQ(rows, blendedOneByOne(dst, src)) << std::hex << colour;

    for (uint32_t a = 0; a < 256; ++a) {
      const uint32_t one = a << 24 | colour;
      // Above, each alpha met a single target. Here one colour is laid over all 256 of them.
      std::vector<uint32_t> filled = dst;
      pixel::colourOverOpaqueRow(filled.data(), static_cast<int>(filled.size()), one);
      EXPECT_EQ(filled, blendedOneByOne(dst, std::vector<uint32_t>(dst.size(), one))) << std::hex << one;
    }
  }
}

TEST(PixelRows, CoverageTakesItsShareOfTheColoursAlpha) {
  std::vector<uint8_t> coverage;
  for (int c = 0; c < 256; ++c) coverage.push_back(static_cast<uint8_t>(c));
  const std::vector<uint32_t> dst = targets(coverage.size());
  for (uint32_t alpha : {255u, 254u, 128u, 1u, 0u}) {
    for (uint32_t colour : kColours) {
      const uint32_t argb = alpha << 24 | colour;
      std::vector<uint32_t> want(dst.size());
      // The division rounds down before the blend: alpha 128 with coverage 100 is 12800 / 255,
      // which gives 50.
      for (size_t i = 0; i < dst.size(); ++i) want[i] = (alpha * coverage[i] / 255) << 24 | colour;
      std::vector<uint32_t> got = dst;
      pixel::coverageOverOpaqueRow(got.data(), coverage.data(), static_cast<int>(got.size()), argb);
      EXPECT_EQ(got, blendedOneByOne(dst, want)) << std::hex << argb;
    }
  }
}

// Rows of every length up to a few groups, starting anywhere, with groups
// all opaque, all clear and mixed: the ends and the groups taken whole give
// the same pixels, and nothing outside the row changes.
TEST(PixelRows, EveryLengthAndStartChangesOnlyItsRow) {
  const uint32_t pattern[] = {0xFF102030, 0x00FFFFFF, 0x80405060, 0xFFFFFFFF, 0x00000000, 0x01020304, 0xFE000000};
  std::vector<uint32_t> src(40);
  // Eight opaque pixels, eight clear ones, then a mix whose period of 7 does not line up with
  // groups of 4 or 8.
  for (size_t i = 0; i < src.size(); ++i) src[i] = i < 8 ? 0xFF00FF00 : i < 16 ? 0x0000FF00 : pattern[i % 7];
  std::vector<uint8_t> coverage(src.size());
  for (size_t i = 0; i < src.size(); ++i) coverage[i] = static_cast<uint8_t>(src[i] >> 24);
  // Longer than any row reaches: the last start and length end at 4 + 32 = 36 of 48 pixels, which
  // leaves room to notice a write past the end.
  const std::vector<uint32_t> dst = targets(src.size() + 8);
  for (int start = 0; start < 5; ++start)
    for (int n = 0; n <= 32; ++n) {
      std::vector<uint32_t> want = dst;
      for (int i = 0; i < n; ++i) pixel::blend(want[start + i], src[start + i], BlendMode::Normal, true);
      std::vector<uint32_t> got = dst;
      pixel::overOpaqueRow(got.data() + start, src.data() + start, n);
      EXPECT_EQ(got, want) << "over, start " << start << ", length " << n;

      want = dst;
      for (int i = 0; i < n; ++i) pixel::blend(want[start + i], 0x80C08040, BlendMode::Normal, true);
      got = dst;
      pixel::colourOverOpaqueRow(got.data() + start, n, 0x80C08040);
      EXPECT_EQ(got, want) << "colour, start " << start << ", length " << n;

      want = dst;
      for (int i = 0; i < n; ++i)
        pixel::blend(want[start + i], uint32_t{coverage[start + i]} << 24 | 0x336699, BlendMode::Normal, true);
      got = dst;
      // The colour is opaque, so its share is the coverage itself: 255 * c / 255 = c. The wanted
      // row above can therefore use the coverage as alpha.
      pixel::coverageOverOpaqueRow(got.data() + start, coverage.data() + start, n, 0xFF336699);
      EXPECT_EQ(got, want) << "coverage, start " << start << ", length " << n;
    }
}

}  // namespace
