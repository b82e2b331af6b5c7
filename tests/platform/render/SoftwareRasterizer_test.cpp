#include "platform/render/SoftwareRasterizer.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "platform/media/ImageDecoder.h"
#include "platform/render/StageCapture.h"
#include "support/TempDir.h"

namespace {

using namespace platform;

using Rows = std::vector<std::string>;

// The picture as rows of characters: '.' for the background, a letter for
// each colour in `legend` (0xAARRGGBB), '?' for anything else.
Rows sketch(const BitmapData& b, const std::vector<std::pair<char, uint32_t>>& legend) {
  Rows rows;
  for (int y = 0; y < b.height(); ++y) {
    std::string row;
    for (int x = 0; x < b.width(); ++x) {
      uint32_t p = b.getPixel32(x, y);
      char c = '?';
      if (p == 0) c = '.';
      for (auto [ch, v] : legend)
        if (p == v) c = ch;
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

constexpr uint32_t R = 0xFFFF0000, B = 0xFF0000FF;

TEST(SoftwareRasterizer, ChildrenDrawThroughTheirTransforms) {
  auto root = std::make_shared<Sprite>();
  auto moved = box(0, 0, 2, 1, 0xFF0000);
  moved->setPosition(1, 1);
  auto scaled = box(0, 0, 1, 1, 0x0000FF);
  scaled->setPosition(4, 0);
  scaled->setScaleX(2);
  scaled->setScaleY(3);
  auto turned = box(0, 0, 2, 1, 0xFF0000);
  turned->setRotation(90);
  turned->setPosition(1, 3);
  auto hidden = box(0, 0, 8, 8, 0x00FF00);
  hidden->setVisible(false);
  for (auto& c : {moved, scaled, turned, hidden}) root->addChild(c);
  BitmapData out(7, 6, true, 0);
  SoftwareRasterizer::draw(*root, out);
  EXPECT_EQ(sketch(out, {{'R', R}, {'B', B}}), (Rows{
                                                  "....BB.",
                                                  ".RR.BB.",
                                                  "....BB.",
                                                  "R......",
                                                  "R......",
                                                  ".......",
                                              }));
}

TEST(SoftwareRasterizer, AlphaAndColourTransformsCompose) {
  auto root = std::make_shared<Sprite>();
  auto parent = std::make_shared<Sprite>();
  parent->setAlpha(0.5);
  auto tinted = box(0, 0, 1, 1, 0xFFFFFF);
  tinted->setColorTransform(ColorTransform{1, 0.5, 0, 1, 0, 0, 0, 0});
  auto gone = box(1, 0, 1, 1, 0xFFFFFF);
  gone->setAlpha(0);
  parent->addChild(tinted);
  parent->addChild(gone);
  root->addChild(parent);
  BitmapData out(2, 1, false, 0x000000);
  SoftwareRasterizer::draw(*root, out);
  EXPECT_EQ(out.getPixel32(0, 0), 0xFF804000u);
  EXPECT_EQ(out.getPixel32(1, 0), 0xFF000000u);
}

TEST(SoftwareRasterizer, RootTransformIsLeftOutAndTheMatrixAndClipApply) {
  auto root = std::make_shared<Sprite>();
  root->setPosition(100, 100);
  root->setAlpha(0.1);
  root->addChild(box(0, 0, 2, 2, 0xFF0000));
  BitmapData out(4, 4, true, 0);
  Rect clip{0, 0, 4, 3};
  out.draw(*root, Matrix::translation(1, 1), {}, BlendMode::Normal, &clip);
  EXPECT_EQ(sketch(out, {{'R', R}}), (Rows{"....", ".RR.", ".RR.", "...."}));
  BitmapData clipped(4, 4, true, 0);
  Rect top{0, 0, 4, 2};
  clipped.draw(*root, Matrix::translation(1, 1), {}, BlendMode::Normal, &top);
  EXPECT_EQ(sketch(clipped, {{'R', R}}), (Rows{"....", ".RR.", "....", "...."}));
}

TEST(SoftwareRasterizer, ObjectsAtNonsensePositionsAreSkipped) {
  auto root = std::make_shared<Sprite>();
  auto lost = box(0, 0, 2, 2, 0xFF0000);
  lost->setX(std::nan(""));
  root->addChild(lost);
  auto text = std::make_shared<TextField>();
  text->setText("x");
  text->setScaleY(INFINITY);
  root->addChild(text);
  BitmapData out(4, 4, true, 0);
  SoftwareRasterizer::draw(*root, out);
  EXPECT_EQ(out.pixels(), BitmapData(4, 4, true, 0).pixels());
}

TEST(SoftwareRasterizer, LinesHaveTheirThicknessAndRoundEnds) {
  auto root = std::make_shared<Shape>();
  root->graphics().lineStyle(2, 0x0000FF);
  root->graphics().moveTo(1, 2);
  root->graphics().lineTo(6, 2);
  BitmapData out(8, 4, true, 0);
  SoftwareRasterizer::draw(*root, out);
  EXPECT_EQ(sketch(out, {{'B', B}}), (Rows{"........", "BBBBBBB.", "BBBBBBB.", "........"}));
}

// Every pixel whose centre lies within half the thickness of a stroke (the
// distance from the segment, its parameter (p · d) / |d|² clamped to the
// segment's ends) and inside the stroke's bounds is drawn, and no other.
TEST(SoftwareRasterizer, StrokesTakeEveryPixelWithinHalfTheirThickness) {
  struct Case {
    const char* what;
    Point from, to;
    double thickness;
  };
  const Case cases[] = {
      {"level", {3, 20.5}, {90, 20.5}, 3},
      {"nearly level", {2, 30}, {97, 30.000000002}, 4},
      {"upright", {40.25, 2}, {40.25, 70}, 2},
      {"steep", {10, 3}, {17.5, 75}, 5},
      {"diagonal", {5, 5}, {75, 75}, 3},
      {"shallow, thin", {0, 10}, {99, 37}, 0},
      {"one pixel", {50.5, 50.5}, {50.5, 50.5}, 1},
      {"a dot", {20.5, 60.5}, {20.5, 60.5}, 9},
      {"thick, off the edge", {-30, 40}, {130, 55}, 11},
      {"long", {-900, -700}, {1000, 760}, 6},
  };
  for (const Case& c : cases) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().lineStyle(c.thickness, 0x0000FF);
    shape->graphics().moveTo(c.from.x, c.from.y);
    shape->graphics().lineTo(c.to.x, c.to.y);
    BitmapData out(100, 80, true, 0);
    SoftwareRasterizer::draw(*shape, out);
    const double half = std::max(0.5, c.thickness / 2);
    const double dx = c.to.x - c.from.x, dy = c.to.y - c.from.y, len2 = dx * dx + dy * dy;
    int drawn = 0;
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) {
        const double px = x + 0.5 - c.from.x, py = y + 0.5 - c.from.y;
        const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
        const double ex = px - t * dx, ey = py - t * dy;
        const double cx = x + 0.5, cy = y + 0.5;
        const bool inBounds = cx >= std::min(c.from.x, c.to.x) - half && cx < std::max(c.from.x, c.to.x) + half &&
                              cy >= std::min(c.from.y, c.to.y) - half && cy < std::max(c.from.y, c.to.y) + half;
        const bool within = inBounds && ex * ex + ey * ey <= half * half;
        ASSERT_EQ(out.getPixel32(x, y), within ? B : 0u) << c.what << " at " << x << "," << y;
        drawn += within;
      }
    EXPECT_GT(drawn, 0) << c.what;
  }
}

// A turned or sheared fill takes every pixel whose centre maps into its
// rectangle (the centre of the row's first column mapped, then stepped
// along the row), and no other.
TEST(SoftwareRasterizer, TurnedFillsTakeEveryPixelWhoseCentreMapsIntoThem) {
  const Rect r{-7.5, -4.25, 15, 8.5};
  for (double degrees : {0.5, 10.0, 30.0, 45.0, 89.999, 90.0, 135.0, 180.0, 200.0, 270.0, 333.3})
    for (double scale : {0.6, 1.0, 3.1}) {
      auto shape = box(r.x, r.y, r.width, r.height, 0xFF0000);
      shape->setRotation(degrees);
      shape->setScaleX(scale);
      shape->setPosition(30.3, 28.7);
      auto root = std::make_shared<Sprite>();
      root->addChild(shape);
      BitmapData out(64, 60, true, 0);
      SoftwareRasterizer::draw(*root, out);
      const Matrix inv = shape->matrix().inverted();
      int drawn = 0;
      for (int y = 0; y < out.height(); ++y) {
        const Point row = inv.apply({0.5, y + 0.5});
        for (int x = 0; x < out.width(); ++x) {
          const double qx = row.x + x * inv.a, qy = row.y + x * inv.b;
          const bool inside = qx >= r.x && qx < r.right() && qy >= r.y && qy < r.bottom();
          ASSERT_EQ(out.getPixel32(x, y), inside ? R : 0u) << degrees << "°, scale " << scale << ", at " << x << "," << y;
          drawn += inside;
        }
      }
      EXPECT_GT(drawn, 20) << degrees;
    }
}

TEST(SoftwareRasterizer, BitmapsMasksAndPlaceholderLooks) {
  auto root = std::make_shared<Sprite>();
  auto data = std::make_shared<BitmapData>(2, 2, true, R);
  auto pic = std::make_shared<Bitmap>(data);
  pic->setPosition(0, 0);
  pic->setScaleX(2);
  root->addChild(pic);
  auto mask = box(0, 0, 3, 1, 0);
  root->addChild(mask);
  pic->setMask(mask);

  auto symbol = std::make_shared<Symbol>();
  symbol->name = "badge";
  symbol->kind = "sprite";
  symbol->bounds = Rect{0, 0, 3, 3};
  symbol->look.color = 0x0000FF;
  symbol->look.border = 0xFF0000;
  auto badge = std::make_shared<Sprite>(symbol);
  badge->setPosition(5, 1);
  root->addChild(badge);

  BitmapData out(9, 4, true, 0);
  SoftwareRasterizer::draw(*root, out);
  EXPECT_EQ(sketch(out, {{'R', R}, {'B', B}}), (Rows{
                                                  "RRR......",
                                                  ".....RRR.",
                                                  ".....RBR.",
                                                  ".....RRR.",
                                              }));
}

TEST(SoftwareRasterizer, LibrarySymbolsShowTheirLookAtTheCurrentFrame) {
  Library library;
  library.loadText("looks.json", R"({"symbols": {
    "gauge": {"kind": "movieclip", "frames": 2, "bounds": [0, 0, 2, 2],
              "frameBounds": [{"frames": [2, 2], "bounds": [0, 0, 4, 1]}], "look": {"color": "#FF0000"}},
    "okBtn": {"kind": "button", "bounds": [0, 0, 2, 1], "look": {"color": "#0000FF"}},
    "page": {"kind": "sprite", "children": [
      {"name": "g", "symbol": "gauge"},
      {"name": "b", "symbol": "okBtn", "x": 5, "y": 2}]}}})");
  auto page = std::dynamic_pointer_cast<Sprite>(library.create("page"));
  ASSERT_TRUE(page);
  auto gauge = page->childAs<MovieClip>("g");
  gauge->stop();
  BitmapData first(7, 3, true, 0);
  SoftwareRasterizer::draw(*page, first);
  EXPECT_EQ(sketch(first, {{'R', R}, {'B', B}}), (Rows{"RR.....", "RR.....", ".....BB"}));
  gauge->gotoAndStop(2);
  BitmapData second(7, 3, true, 0);
  SoftwareRasterizer::draw(*page, second);
  EXPECT_EQ(sketch(second, {{'R', R}, {'B', B}}), (Rows{"RRRR...", ".......", ".....BB"}));
}

TEST(SoftwareRasterizer, DepthShrinksTowardsTheRootOrigin) {
  auto root = std::make_shared<Sprite>();
  auto far = box(8, 8, 4, 4, 0xFF0000);
  far->setZ(SoftwareRasterizer::focalLength());  // half size
  root->addChild(far);
  BitmapData out(8, 8, true, 0);
  SoftwareRasterizer::draw(*root, out);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(out.getPixel32(x, y), (x >= 4 && x < 6 && y >= 4 && y < 6) ? R : 0u) << x << "," << y;
  EXPECT_NEAR(SoftwareRasterizer::focalLength(), 36668.4, 0.1);
}

TEST(SoftwareRasterizer, AChildTurnedBackByItsParentsTiltStandsUpright) {
  auto root = std::make_shared<Sprite>();
  auto tilted = std::make_shared<Sprite>();
  tilted->setRotationX(60);  // half height
  root->addChild(tilted);
  auto flat = box(0, 0, 2, 8, 0xFF0000);
  tilted->addChild(flat);
  auto upright = box(4, 0, 2, 8, 0x0000FF);
  upright->setRotationX(-60);
  tilted->addChild(upright);
  BitmapData out(8, 8, true, 0);
  SoftwareRasterizer::draw(*root, out);
  EXPECT_EQ(sketch(out, {{'r', R}, {'b', B}}),
            (Rows{"rr..bb..", "rr..bb..", "rr..bb..", "rr..bb..", "....bb..", "....bb..", "....bb..", "....bb.."}));
}

TEST(SoftwareRasterizer, TextIsDrawnInsideItsFieldInItsColours) {
  auto field = std::make_shared<TextField>();
  field->setWidth(60);
  field->setHeight(30);
  TextFormat f;
  f.size = 20;
  f.color = 0x00FF00;
  field->setDefaultTextFormat(f);
  field->setHtmlText("<font color='#FF0000'>あ</font>A");
  auto root = std::make_shared<Sprite>();
  root->addChild(field);
  field->setPosition(10, 10);
  BitmapData out(100, 60, true, 0);
  SoftwareRasterizer::draw(*root, out);
  int red = 0, green = 0;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      uint32_t p = out.getPixel32(x, y);
      if (p == 0) continue;
      EXPECT_TRUE(x >= 10 && x < 70 && y >= 10 && y < 40) << x << "," << y;
      EXPECT_TRUE((p & 0xFFFFFF) == 0xFF0000 || (p & 0xFFFFFF) == 0x00FF00) << std::hex << p;
      if ((p & 0xFFFFFF) == 0xFF0000) {
        ++red;
        EXPECT_LT(x, 34);
      } else {
        ++green;
        EXPECT_GE(x, 28);
      }
    }
  EXPECT_GT(red, 30);
  EXPECT_GT(green, 15);
}

// A page of every kind of art, whole, faded and turned: drawn into an
// opaque picture, where rows of pixels are blended at once, it gives the
// pixels of the general per-pixel blend, which a transparent picture whose
// pixels are all opaque takes.
TEST(SoftwareRasterizer, OpaquePicturesGetTheGeneralBlendsPixels) {
  auto root = std::make_shared<Sprite>();
  auto picture = std::make_shared<BitmapData>(20, 14, true, 0);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 20; ++x)
      picture->setPixel32(x, y, static_cast<uint32_t>(x < 6 ? 0 : x < 13 ? 255 : 17 * y) << 24 | (0x30A050 + x));
  auto symbol = std::make_shared<Symbol>();
  symbol->name = "card_frame";
  symbol->kind = "sprite";
  symbol->bounds = Rect{0, 0, 50, 30};
  symbol->look.color = 0x336699;
  symbol->look.border = 0xFFFFFF;
  symbol->look.caption = "card";
  for (int i = 0; i < 3; ++i) {
    auto holder = std::make_shared<Sprite>();
    holder->setPosition(10 + 60 * i, 8 + 5 * i);
    if (i == 1) holder->setAlpha(0.5);
    if (i == 2) holder->setRotation(25);
    root->addChild(holder);
    holder->addChild(box(0, 0, 40, 25, 0xC03020, i == 0 ? 1 : 0.6));
    auto line = std::make_shared<Shape>();
    line->graphics().lineStyle(3, 0x2040FF, 0.5);
    line->graphics().moveTo(0, 0);
    line->graphics().lineTo(45, 30);
    holder->addChild(line);
    auto bitmap = std::make_shared<Bitmap>(picture, Bitmap::PixelSnapping::Auto, i == 2);
    bitmap->setPosition(5, 20);
    holder->addChild(bitmap);
    auto badge = std::make_shared<Sprite>(symbol);
    badge->setPosition(0, 40);
    holder->addChild(badge);
    auto text = std::make_shared<TextField>();
    TextFormat f;
    f.size = 14 + 4 * i;
    f.color = i == 1 ? 0xFFFF00 : 0xFFFFFF;
    text->setDefaultTextFormat(f);
    text->setWidth(60);
    text->setHeight(26);
    text->setText("攻撃力 12");
    text->setPosition(0, 72);
    holder->addChild(text);
  }
  BitmapData opaque(200, 120, false, 0);
  BitmapData general(200, 120, true, 0);
  for (BitmapData* out : {&opaque, &general})
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) out->setPixel32(x, y, 0xFF000000 | static_cast<uint32_t>(x) << 16 | y);
  SoftwareRasterizer::draw(*root, opaque);
  SoftwareRasterizer::draw(*root, general);
  int differ = 0, drawn = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) {
      differ += opaque.getPixel32(x, y) != general.getPixel32(x, y);
      drawn += opaque.getPixel32(x, y) != (0xFF000000 | static_cast<uint32_t>(x) << 16 | y);
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(drawn, 6000);
}

TEST(StageCapture, WritesTheWholeStageAsPng) {
  auto stage = std::make_shared<Sprite>();
  stage->addChild(box(0, 0, 640, 10, 0xFF0000));
  testsupport::TempDir dir;
  auto file = dir.path() / "stage.png";
  StageCapture::toPng(*stage, file.string());
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  BitmapData shot = ImageDecoder::decode(bytes, "stage.png");
  ASSERT_EQ(shot.width(), 640);
  ASSERT_EQ(shot.height(), 960);
  EXPECT_EQ(shot.getPixel32(639, 9), R);
  EXPECT_EQ(shot.getPixel32(0, 10), 0xFFFFFFFFu);
}

}  // namespace
