/*
 * Checks the bitmap's pixel operations by building small pictures, applying one operation and
 * comparing pixels with values worked out by hand. Where results are too many to list, a second
 * route gives the expected pixels: the general blend, or an inverse mapping done in the test. Two
 * helpers turn rows of numbers into a picture and back, so a whole picture is compared at once.
 * Bad sizes, odd geometry and use after disposal are covered too.
 */
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Error.h"
#include "platform/display/PerlinNoise.h"

namespace {

using platform::BitmapData;
using platform::BlendMode;
using platform::Channel;
using platform::Matrix;
using platform::Rect;

using Rows = std::vector<std::vector<uint32_t>>;

// A picture from rows of pixels.
BitmapData picture(const Rows& rows, bool transparent = true) {
  // The first row sets the width, so there must be at least one row and all rows should be equally
  // long.
  BitmapData b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), transparent, 0);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) b.setPixel32(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
  return b;
}

// Reads through getPixel32, so an opaque picture shows its full alpha here.
Rows rowsOf(const BitmapData& b) {
  Rows rows(static_cast<size_t>(b.height()));
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) rows[static_cast<size_t>(y)].push_back(b.getPixel32(x, y));
  return rows;
}

// Pixels are 0xAARRGGBB; O is fully clear, with no colour.
constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, O = 0;

TEST(BitmapData, NewPicturesFillAndOpaqueOnesKeepFullAlpha) {
  // Colour under zero alpha is kept as given, not cleared to 0.
  BitmapData clear(2, 1, true, 0x00FFFFFF);
  EXPECT_EQ(rowsOf(clear), (Rows{{0x00FFFFFF, 0x00FFFFFF}}));
  BitmapData haze(1, 1, true, 0x11000000);
  EXPECT_EQ(haze.getPixel32(0, 0), 0x11000000u);
  // The alpha of 00 in both the fill and the set pixel is replaced by FF, since this picture is
  // opaque.
  BitmapData opaque(2, 1, false, 0x00123456);
  opaque.setPixel32(1, 0, 0x00ABCDEF);
  EXPECT_EQ(rowsOf(opaque), (Rows{{0xFF123456, 0xFFABCDEF}}));
  EXPECT_EQ(opaque.getPixel(1, 0), 0xABCDEFu);
  // Reading outside a live picture gives 0 and does not throw.
  EXPECT_EQ(opaque.getPixel32(5, 5), 0u);
  EXPECT_THROW(BitmapData(-1, 4), platform::Error);
  EXPECT_THROW(BitmapData(100000, 4), platform::Error);
}

TEST(BitmapData, FillRectIsClippedToThePicture) {
  BitmapData b(3, 2, true, 0);
  // The rectangle covers columns 1 to 10 and rows -5 to 0, so just columns 1 and 2 of row 0 are
  // inside.
  b.fillRect({1, -5, 10, 6}, R);
  EXPECT_EQ(rowsOf(b), (Rows{{O, R, R}, {O, O, O}}));
  b.clear();
  EXPECT_EQ(rowsOf(b), (Rows{{O, O, O}, {O, O, O}}));
}

TEST(BitmapData, CopyPixelsCopiesARectangleClippedAtBothEnds) {
  BitmapData src = picture({{R, G, B}, {W, R, G}});
  BitmapData dst(3, 3, true, 0);
  // Source column 1 would land at x = -1 and source row 1 at y = 3, both outside, which leaves the
  // single B at (0, 2).
  dst.copyPixels(src, {1, 0, 2, 2}, {-1, 2});
  EXPECT_EQ(rowsOf(dst), (Rows{{O, O, O}, {O, O, O}, {B, O, O}}));
  dst.copyPixels(src, {0, 0, 3, 2}, {0, 0});
  EXPECT_EQ(rowsOf(dst), (Rows{{R, G, B}, {W, R, G}, {B, O, O}}));
  // Overlapping copy within one picture.
  dst.copyPixels(dst, {0, 0, 2, 2}, {1, 1});
  // The block R G / W R moved one pixel right and down, so W and R now end the last row. Pixel (1,
  // 1) was both read and written.
  EXPECT_EQ(rowsOf(dst), (Rows{{R, G, B}, {W, R, G}, {B, W, R}}));
}

TEST(BitmapData, CopyPixelsWithMergedAlphaLaysOver) {
  BitmapData dst = picture({{B, B}});
  BitmapData src = picture({{0x80FF0000, 0x00FF0000}});
  dst.copyPixels(src, src.rect(), {0, 0}, true);
  // Alpha 0x80 over opaque blue gives red 128 and leaves blue 255 × 127 / 255 = 127, or 0x7F. The
  // clear source pixel changes nothing.
  EXPECT_EQ(rowsOf(dst), (Rows{{0xFF80007F, B}}));
  dst.copyPixels(src, src.rect(), {0, 0});
  // Without merging, the source replaces the target outright, alpha included.
  EXPECT_EQ(rowsOf(dst), (Rows{{0x80FF0000, 0x00FF0000}}));
}

TEST(BitmapData, MergeMixesEachChannelByItsMultiplier) {
  BitmapData dst = picture({{B, B}});
  BitmapData src = picture({{R, R}});
  // Multipliers run to 256, where the source replaces the target. 128 is half: 255 × 128 / 256 =
  // 127.5, kept as 0x7F in red and blue.
  dst.merge(src, {0, 0, 1, 1}, {0, 0}, 128, 128, 128, 128);
  // Takes red and alpha wholly from the source and keeps the target's green and blue, so blue
  // becomes magenta.
  dst.merge(src, {0, 0, 1, 1}, {1, 0}, 256, 0, 0, 256);
  EXPECT_EQ(rowsOf(dst), (Rows{{0xFF7F007F, 0xFFFF00FF}}));
}

TEST(BitmapData, CopyChannelMovesBlueIntoAlpha) {
  BitmapData dst(2, 1, true, 0xFF102030);
  BitmapData src = picture({{0xFF000040, 0xFF0000C0}});
  dst.copyChannel(src, src.rect(), {0, 0}, Channel::Blue, Channel::Alpha);
  EXPECT_EQ(rowsOf(dst), (Rows{{0x40102030, 0xC0102030}}));
  // Shifted by one, the first source pixel lands on column 1 and puts its blue, 0x40, into red;
  // the second falls outside.
  dst.copyChannel(src, src.rect(), {1, 0}, Channel::Blue, Channel::Red);
  EXPECT_EQ(dst.getPixel32(1, 0), 0xC0402030u);
}

TEST(BitmapData, DrawThroughMatrices) {
  BitmapData src = picture({{R, G}});
  struct Case {
    const char* what;
    Matrix m;
    int w, h;
    Rows want;
  };
  // Turning by 90 degrees moves the picture to x from -1 to 0, and mirroring to x from -2 to 0.
  // The translation, applied after by concat, brings each back into view.
  const Case cases[] = {
      {"translate", Matrix::translation(1, 1), 3, 2, {{O, O, O}, {O, R, G}}},
      {"scale", Matrix::scaling(2, 2), 4, 2, {{R, R, G, G}, {R, R, G, G}}},
      {"rotate", Matrix::rotation(90).concat(Matrix::translation(1, 0)), 1, 2, {{R}, {G}}},
      {"mirror", Matrix::scaling(-1, 1).concat(Matrix::translation(2, 0)), 2, 1, {{G, R}}},
  };
  for (const auto& c : cases) {
    BitmapData dst(c.w, c.h, true, 0);
    dst.draw(src, c.m);
    EXPECT_EQ(rowsOf(dst), c.want) << c.what;
  }
}

TEST(BitmapData, DrawHonoursClipColourTransformAndBlend) {
  BitmapData src = picture({{W, W, W}});
  BitmapData dst(3, 1, true, 0);
  Rect clip{1, 0, 1, 1};
  platform::ColorTransform half;
  // On white this gives red 127.5, rounded to 0x80, while green keeps its default and blue drops
  // to 0. The clip lets only the middle pixel change.
  half.redMultiplier = 0.5;
  half.blueOffset = -255;
  dst.draw(src, {}, half, BlendMode::Normal, &clip);
  EXPECT_EQ(rowsOf(dst), (Rows{{O, 0xFF80FF00, O}}));

  struct Case {
    BlendMode mode;
    uint32_t want;
  };
  // For the first channel, multiply gives 0x40 × 0x80 / 0xFF = 0x20 and add gives 0xC0; in the
  // second, 0xC0 + 0x80 passes the top and stops at 0xFF.
  for (auto [mode, want] : {Case{BlendMode::Normal, 0xFF808080}, Case{BlendMode::Multiply, 0xFF206080},
                            Case{BlendMode::Add, 0xFFC0FFFF}}) {
    // Built anew for each mode, since drawing changes it.
    BitmapData under = picture({{0xFF40C0FF}});
    under.draw(picture({{0xFF808080}}), {}, {}, mode);
    EXPECT_EQ(under.getPixel32(0, 0), want) << static_cast<int>(mode);
  }
}

// Into an opaque picture, draws blend whole rows at once; into a
// transparent one whose pixels are all opaque, each pixel goes through the
// general blend. Both must give the same pixels, whatever the move, scale,
// turn, smoothing, fade and alphas of the picture.
TEST(BitmapData, DrawsIntoOpaquePicturesGiveTheGeneralBlendsPixels) {
  BitmapData art(23, 17, true, 0);
  BitmapData solid(23, 17, false, 0);
  uint32_t seed = 99;
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x) {
      seed = seed * 1103515245 + 12345;
      // Clear, solid and part-clear pixels, in runs as pictures have them.
      const uint32_t alpha = x < 5 ? 0 : x < 12 ? 255 : (seed >> 24);
      art.setPixel32(x, y, alpha << 24 | (seed >> 4 & 0xFFFFFF));
      // The top bits of this value are arbitrary, but the picture is opaque and stores FF for
      // alpha.
      solid.setPixel32(x, y, seed >> 4);
    }
  platform::ColorTransform faded;
  faded.alphaMultiplier = 0.5;
  struct Case {
    const char* what;
    Matrix m;
    bool smoothing;
    bool fade;
  };
  const Case cases[] = {
      {"moved by whole pixels", Matrix::translation(3, 2), false, false},
      {"moved by whole pixels, faded", Matrix::translation(-4, 5), false, true},
      {"scaled", Matrix::scaling(1.7, 0.8).concat(Matrix::translation(1.3, 2.6)), false, false},
      {"scaled, faded", Matrix::scaling(2.2, 1.9), false, true},
      {"scaled and smoothed", Matrix::scaling(1.3, 2.1).concat(Matrix::translation(0.5, 0.25)), true, false},
      {"turned", Matrix::rotation(33).concat(Matrix::translation(12, -3)), false, false},
      {"turned and smoothed", Matrix::rotation(-71).concat(Matrix::translation(6, 24)), true, false},
      {"turned, smoothed and faded", Matrix::rotation(150).concat(Matrix::translation(30, 28)), true, true},
  };
  for (const BitmapData* picture : {&art, &solid})
    for (const auto& c : cases) {
      const platform::ColorTransform colour = c.fade ? faded : platform::ColorTransform{};
      BitmapData opaque(37, 31, false, 0);
      BitmapData general(37, 31, true, 0);
      for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 37; ++x) {
          // With x up to 36 and y up to 30, the products reach 252 and 240, so each fits its own
          // byte and the backdrop differs from pixel to pixel.
          const uint32_t under = 0xFF000000 | static_cast<uint32_t>(x * 7) << 16 | static_cast<uint32_t>(y * 8) << 8 | 0x5A;
          opaque.setPixel32(x, y, under);
          general.setPixel32(x, y, under);
        }
      const Rows before = rowsOf(opaque);
      opaque.draw(*picture, c.m, colour, BlendMode::Normal, nullptr, c.smoothing);
      general.draw(*picture, c.m, colour, BlendMode::Normal, nullptr, c.smoothing);
      EXPECT_EQ(rowsOf(opaque), rowsOf(general)) << c.what << (picture == &art ? "" : ", opaque picture");
      // Two draws that both did nothing would also agree, so the picture must have changed.
      EXPECT_NE(rowsOf(opaque), before) << c.what;
    }
}

// A turned draw takes, for each target pixel whose centre maps into the
// picture (the centre of the row's first column mapped, then stepped along
// the row), the source pixel there; no other pixel changes.
TEST(BitmapData, TurnedDrawsTakeEachPixelWhoseCentreMapsIntoThePicture) {
  BitmapData src(13, 9, true, 0);
  // Each source pixel holds its own number from 1 to 117, so a sample taken one pixel off is
  // noticed.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) src.setPixel32(x, y, 0xFF000000 | static_cast<uint32_t>(y * 13 + x + 1));
  for (double degrees : {1.0, 17.0, 45.0, 90.0, 133.0, 180.0, 222.5, 271.0, 359.0})
    for (double scale : {0.7, 1.0, 2.3}) {
      const Matrix m = Matrix::scaling(scale, scale).concat(Matrix::rotation(degrees)).concat(Matrix::translation(20, 19));
      BitmapData dst(40, 38, true, 0);
      dst.draw(src, m);
      const Matrix inv = m.inverted();
      int drawn = 0;
      for (int y = 0; y < dst.height(); ++y) {
        // Pixel centres lie at half coordinates. Only the first centre is mapped; inv.a and inv.b
        // are the change in u and v for one step to the right. Mapping each centre separately
        // could round differently at a pixel's edge.
        const platform::Point row = inv.apply({0.5, y + 0.5});
        for (int x = 0; x < dst.width(); ++x) {
          const double u = row.x + x * inv.a, v = row.y + x * inv.b;
          // Tested before the conversion to int, which cuts towards zero and would turn -0.3 into
          // column 0.
          const bool inside = u >= 0 && v >= 0 && u < src.width() && v < src.height();
          const uint32_t want = inside ? src.getPixel32(static_cast<int>(u), static_cast<int>(v)) : 0;
          ASSERT_EQ(dst.getPixel32(x, y), want) << degrees << "°, scale " << scale << ", at " << x << "," << y;
          drawn += inside;
        }
      }
      // Even at scale 0.7 the picture covers about 13 × 9 × 0.49 = 57 pixels, so 40 shows that it
      // was really drawn.
      EXPECT_GT(drawn, 40) << degrees;
    }
}

TEST(BitmapData, ScaledCopiesRoundUpAndSmoothBilinearly) {
  BitmapData src = picture({{0xFF000000, W}, {0xFF000000, W}}, false);
  // Target centres 0.5, 1.5, 2.5 and 3.5 fall at 0.25, 0.75, 1.25 and 1.75 in the source. Measured
  // from the source centres 0.5 and 1.5, columns 1 and 2 are a quarter and three quarters white,
  // 0x40 and 0xBF; the outer two hold the edge colour.
  BitmapData smooth = src.scaled(2, 2, true);
  ASSERT_EQ(smooth.width(), 4);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(smooth.getPixel(0, y), 0x000000u);
    EXPECT_EQ(smooth.getPixel(1, y), 0x404040u);
    EXPECT_EQ(smooth.getPixel(2, y), 0xBFBFBFu);
    EXPECT_EQ(smooth.getPixel(3, y), 0xFFFFFFu);
  }
  BitmapData blocky = src.scaled(2, 2, false);
  EXPECT_EQ(blocky.getPixel(1, 0), 0x000000u);
  EXPECT_EQ(blocky.getPixel(2, 0), 0xFFFFFFu);
  BitmapData odd(3, 3);
  // 3 × 0.5 = 1.5 is rounded up, so no part of the picture is lost.
  BitmapData half = odd.scaled(0.5, 0.5);
  EXPECT_EQ(half.width(), 2);
  EXPECT_EQ(half.height(), 2);
  EXPECT_THROW(odd.scaled(0, 1), platform::Error);
}

TEST(BitmapData, SmoothingDoesNotDarkenTransparentEdges) {
  BitmapData src = picture({{0xFFFF0000, 0x00000000}});
  BitmapData dst = src.scaled(2, 1, true);
  // Half way between red and nothing: red at part alpha, not a dark red.
  uint32_t p = dst.getPixel32(2, 0);
  // Averaging the raw channels would mix red with the clear pixel's black. Weighting colours by
  // alpha leaves red full, and just the alpha falls.
  EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u);
  EXPECT_GT(p >> 24, 0u);
  EXPECT_LT(p >> 24, 255u);
}

TEST(BitmapData, GradientsFollowTheirRamps) {
  platform::Gradient linear;
  // Each stop is a colour, an alpha and a position from 0 to 255. Over a box 256 wide, pixel x
  // then has a grey of about x, within 1 for rounding.
  linear.stops = {{0x000000, 1, 0}, {0xFFFFFF, 1, 255}};
  linear.matrix = platform::Gradient::box(256, 1);
  BitmapData ramp(256, 1, true, 0);
  ramp.fillGradient(linear, ramp.rect());
  for (int x : {0, 64, 128, 255}) EXPECT_NEAR(static_cast<int>(ramp.getPixel(x, 0) & 0xFF), x, 1) << x;
  EXPECT_EQ(ramp.getPixel32(10, 0) >> 24, 0xFFu);

  platform::Gradient radial;
  radial.type = platform::Gradient::Type::Radial;
  radial.stops = {{0xD0D0D0, 1, 0}, {0xA0A0A0, 1, 127}, {0x000000, 1, 255}};
  radial.matrix = platform::Gradient::box(100, 100);
  BitmapData disc(100, 100, true, 0xFF0000FF);
  disc.fillGradient(radial, disc.rect(), BlendMode::Multiply);
  EXPECT_NEAR(static_cast<int>(disc.getPixel(50, 50) & 0xFF), 0xD0, 1);
  // The corner is about 70 pixels from the centre, beyond the radius of 50, so it takes the last
  // stop, black.
  EXPECT_EQ(disc.getPixel(0, 0), 0u);
  EXPECT_EQ(disc.getPixel(50, 50) >> 8, 0u);  // red and green stay 0 under multiply

  // Turned by 45 degrees: the ramp runs along the diagonal.
  linear.matrix = platform::Gradient::box(100, 100, std::numbers::pi / 4);
  BitmapData turned(100, 100, true, 0);
  turned.fillGradient(linear, turned.rect());
  EXPECT_LT(turned.getPixel(5, 5) & 0xFF, 30u);
  EXPECT_GT(turned.getPixel(94, 94) & 0xFF, 225u);
  // These two corners are equally far along the diagonal, so they must have nearly the same grey.
  EXPECT_NEAR(static_cast<double>(turned.getPixel(94, 5) & 0xFF), static_cast<double>(turned.getPixel(5, 94) & 0xFF),
              1);
}

TEST(BitmapData, PerlinNoiseIsRepeatableAndHonoursItsOptions) {
  auto noise = [](int seed, bool fractal, unsigned channels, bool grey) {
    BitmapData b(32, 32, true, 0);
    b.perlinNoise(32, 32, 4, seed, true, fractal, channels, grey);
    return b;
  };
  // The same seed gives the same pixels; a different seed or a change of the fractal option does
  // not.
  EXPECT_EQ(noise(7, true, 7, false).pixels(), noise(7, true, 7, false).pixels());
  EXPECT_NE(noise(7, true, 7, false).pixels(), noise(8, true, 7, false).pixels());
  EXPECT_NE(noise(7, true, 7, false).pixels(), noise(7, false, 7, false).pixels());

  BitmapData blue = noise(3, true, static_cast<unsigned>(Channel::Blue), false);
  BitmapData grey = noise(3, false, 7, true);
  bool varies = false;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint32_t p = blue.getPixel32(x, y);
      // Channels that were not asked for stay 0, while alpha is full.
      EXPECT_EQ(p & 0xFFFFFF00, 0xFF000000u);
      uint32_t g = grey.getPixel32(x, y);
      EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
      EXPECT_EQ((g >> 8) & 0xFF, g & 0xFF);
      // A flat picture would pass the checks above, so at least one pixel must differ from the
      // first.
      varies = varies || (p & 0xFF) != (blue.getPixel32(0, 0) & 0xFF);
    }
  EXPECT_TRUE(varies);
}

TEST(BitmapData, StitchedNoiseTiles) {
  // The last two numbers are the tile's width and height. 50 is no multiple of the base 30, yet
  // the noise must repeat after 50 across and 40 down.
  platform::PerlinNoise n({30, 20, 4, 1234, true, true, 50, 40});
  for (double x : {0.0, 7.0, 33.0})
    for (double y : {0.0, 11.0}) {
      EXPECT_NEAR(n.value(x, y, 0), n.value(x + 50, y, 0), 1e-6);
      EXPECT_NEAR(n.value(x, y, 2), n.value(x, y + 40, 2), 1e-6);
    }
}

TEST(BitmapData, GlowSpreadsTheAlphaInItsColourUnderThePicture) {
  BitmapData src(5, 5, true, 0);
  src.setPixel32(2, 2, R);
  platform::GlowFilter glow;
  glow.color = 0xFFFFFF;
  glow.alpha = 1;
  glow.blurX = glow.blurY = 3;
  glow.strength = 1;
  glow.quality = 1;
  BitmapData dst(5, 5, true, 0);
  dst.applyFilter(src, src.rect(), {0, 0}, glow);
  // A box of 3 × 3: a ninth of the alpha around the pixel, rounded.
  constexpr uint32_t g = 0x1CFFFFFF;
  // 255 / 9 = 28.3, rounded to 0x1C. The red pixel itself stays as it was because the glow lies
  // under it, and the outer ring is out of reach.
  EXPECT_EQ(rowsOf(dst), (Rows{{O, O, O, O, O}, {O, g, g, g, O}, {O, g, R, g, O}, {O, g, g, g, O}, {O, O, O, O, O}}));

  // The glow the screens use: strength 2, quality 3, on the picture itself.
  glow.blurX = glow.blurY = 15;
  glow.strength = 2;
  glow.quality = 3;
  BitmapData big(40, 40, true, 0);
  big.fillRect({15, 15, 10, 10}, R);
  // Source and target are the same picture, so the glow must come from the pixels as they were
  // before the call.
  big.applyFilter(big, big.rect(), {0, 0}, glow);
  EXPECT_EQ(big.getPixel32(20, 20), R);
  // Three pixels left of the square, which begins at x = 15.
  uint32_t halo = big.getPixel32(12, 20);
  EXPECT_EQ(halo & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_GT(halo >> 24, 0x40u);
  EXPECT_EQ(big.getPixel32(0, 0), 0u);

  glow.inner = true;
  // An inner glow is refused with an error rather than drawn as an outer one.
  EXPECT_THROW(dst.applyFilter(src, src.rect(), {0, 0}, glow), platform::Error);
}

TEST(BitmapData, NonsenseRectanglesAndMatricesChangeNothing) {
  const double nan = std::nan("");
  BitmapData b(3, 3, true, 0);
  BitmapData src(2, 2, true, R);
  b.fillRect({nan, 0, 2, 2}, R);
  b.copyPixels(src, {0, nan, 2, 2}, {0, 0});
  // 1e300 is a number but far beyond int, and converting it unchecked would be undefined.
  b.copyPixels(src, src.rect(), {1e300, 0});
  b.merge(src, src.rect(), {nan, nan}, 256, 256, 256, 256);
  b.draw(src, Matrix{nan, 0, 0, 1, 0, 0});
  // This matrix flattens everything to a point and has no inverse to sample through.
  b.draw(src, Matrix{0, 0, 0, 0, 1, 1});
  b.fillRect({0, 0, INFINITY, nan}, R);
  EXPECT_EQ(b.pixels(), BitmapData(3, 3, true, 0).pixels());
}

TEST(BitmapData, LockAndDispose) {
  BitmapData b(2, 2);
  b.lock();
  EXPECT_TRUE(b.locked());
  b.unlock();
  EXPECT_FALSE(b.locked());
  b.dispose();
  EXPECT_TRUE(b.disposed());
  // A disposed picture has no size, and reading it throws, unlike reading outside a live one,
  // which gives 0.
  EXPECT_EQ(b.width(), 0);
  EXPECT_THROW(b.getPixel32(0, 0), platform::Error);
  EXPECT_THROW(b.fillRect({0, 0, 1, 1}, 0), platform::Error);
}

}  // namespace
