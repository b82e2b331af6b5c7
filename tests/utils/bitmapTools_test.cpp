/*
 * Checks the bitmap helpers on plain-coloured clips and pictures: baking a clip's frames into one
 * sheet and playing them back, cutting a picture into a grid, and placing or scaling a bitmap. As
 * the drawn areas are solid, reading a few pixels on either side of an expected edge shows where a
 * picture landed.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "support/StageFixture.h"
#include "utils/BitmapImageSlicer.h"
#include "utils/convertFrameToBMDAnime.h"
#include "utils/imgController.h"

using namespace platform;

namespace {

// Ten has the same bounds in all frames, while Tall's second frame is 100 px lower than its first,
// which separates the tallest height from a frame's own. Frames count from 1 here, but from 0 in
// rects() and points().
constexpr const char* kManifest = R"({
  "symbols": {
    "Ten": {"kind": "movieclip", "frames": 10, "bounds": [0, 0, 300, 200], "look": {"color": "#FF0000"}},
    "Tall": {"kind": "movieclip", "frames": 2, "look": {"color": "#00FF00"},
             "frameBounds": [{"frames": [1, 1], "bounds": [0, 0, 640, 300]},
                             {"frames": [2, 2], "bounds": [0, 0, 640, 200]}]}
  }
})";

class BitmapToolsTest : public testsupport::StageFixture {
 protected:
  void SetUp() override { library.loadText("bitmap_tools_test.json", kManifest); }
  static bool opaque(const BitmapData& b, int x, int y) { return (b.getPixel32(x, y) >> 24) != 0; }
};

TEST_F(BitmapToolsTest, TenFramesPackThreeARowIntoFourRows) {
  // Three frames of 300 px make the sheet 900 wide, and ten frames need four rows of 200, so 800
  // high. Index 3 opens the second row and index 9 the fourth. The centring offset of 170 fits
  // (640 − 300) / 2.
  auto clip = library.createAs<MovieClip>("Ten");
  qwd::convertFrameToBMDAnime anime;
  auto baked = anime.convert(*clip);
  EXPECT_EQ(anime.TOTAL, 10u);
  EXPECT_EQ(anime.totalW, 900);
  EXPECT_EQ(anime.totalH, 800);
  EXPECT_EQ(anime.sheet()->width(), 900);
  EXPECT_EQ(anime.sheet()->height(), 800);
  EXPECT_EQ(anime.rects()[3].x, 0);
  EXPECT_EQ(anime.rects()[3].y, 200);
  EXPECT_EQ(anime.rects()[9].y, 600);
  EXPECT_EQ(anime.points()[0].x, 170);
  EXPECT_EQ(anime.points()[0].y, 0);
  EXPECT_TRUE(opaque(*anime.sheet(), 899, 599)) << "the frames are drawn into the sheet";

  // Centred, only the frame's left 130 px land in the 300-px frame bitmap.
  const BitmapData& frame = *baked.bmp->bitmapData();
  for (int i = 0; i < 9; ++i) {
    baked.nextFrame(true);
    EXPECT_FALSE(anime.endFlag) << i;
  }
  EXPECT_FALSE(opaque(frame, 100, 100));
  EXPECT_TRUE(opaque(frame, 200, 100));
  baked.nextFrame(true);
  EXPECT_TRUE(anime.endFlag) << "after TOTAL calls the last frame shows";
  baked.nextFrame(false);
  EXPECT_TRUE(opaque(frame, 0, 0)) << "uncentred, the whole frame shows";
  EXPECT_TRUE(opaque(frame, 299, 199));
  baked.end();
  // Playback and converter share state: nextFrame sets the converter's endFlag, and end() drops
  // its sheet.
  EXPECT_EQ(anime.sheet(), nullptr);
  baked.nextFrame(true);  // after end: nothing to show, no fault
}

TEST_F(BitmapToolsTest, AShorterFrameOfAWideClipIsCutAtTheTop) {
  auto clip = library.createAs<MovieClip>("Tall");
  qwd::convertFrameToBMDAnime anime;
  auto baked = anime.convert(*clip);
  // The offset of −50 is (200 − 300) / 2, so rows 50 to 199 of the second frame land on rows 0 to
  // 149.
  EXPECT_EQ(anime.maxH, 300);
  EXPECT_EQ(anime.points()[1].x, 0);
  EXPECT_EQ(anime.points()[1].y, -50);
  baked.nextFrame(true);
  baked.nextFrame(true);
  const BitmapData& frame = *baked.bmp->bitmapData();
  EXPECT_TRUE(opaque(frame, 10, 149));
  EXPECT_FALSE(opaque(frame, 10, 151)) << "the 200-high frame shows its lower 150 rows";
}

TEST_F(BitmapToolsTest, SlicesGoRowByRowEachAtItsPlace) {
  auto data = std::make_shared<BitmapData>(640, 960, true, 0);
  data->fillRect({64, 96, 64, 96}, 0xFF0000FF);  // the piece at column 1, row 1
  qwd::BitmapImageSlicer slicer(std::make_shared<Bitmap>(data));
  // Pieces are 640 / 10 = 64 by 960 / 10 = 96, and the index is row × 10 + column, so 11 is the
  // painted piece and 12 its clear neighbour.
  auto pieces = slicer.getSlicedBitmap(10, 10);
  ASSERT_EQ(pieces.size(), 100u);
  EXPECT_EQ(pieces[10]->x(), 0);
  EXPECT_EQ(pieces[10]->y(), 96);
  EXPECT_EQ(pieces[11]->bitmapData()->width(), 64);
  EXPECT_EQ(pieces[11]->bitmapData()->height(), 96);
  EXPECT_EQ(pieces[11]->bitmapData()->getPixel32(0, 0), 0xFF0000FFu);
  EXPECT_EQ(pieces[11]->bitmapData()->getPixel32(63, 95), 0xFF0000FFu);
  EXPECT_EQ(pieces[12]->bitmapData()->getPixel32(0, 0) >> 24, 0u);
  EXPECT_THROW(slicer.getSlicedBitmap(0, 3), Error);
}

TEST_F(BitmapToolsTest, ImgControllerPlacesAndScales) {
  qwd::imgController ic;
  auto src = std::make_shared<BitmapData>(10, 20, true, 0xFF112233);
  auto sprite = std::make_shared<Sprite>();
  auto bmp = ic.addBitmapForSprite(src, *sprite, 5, 6);
  EXPECT_EQ(bmp->parent(), sprite.get());
  EXPECT_EQ(bmp->x(), 5);
  EXPECT_FALSE(bmp->smoothing());

  auto r = ic.resize(*src, 36.6, 36.6);
  // Fractional sizes go to the nearest whole pixel, 36.6 to 37.
  EXPECT_EQ(r->width(), 37);
  EXPECT_EQ(r->height(), 37);
  EXPECT_EQ(r->getPixel32(10, 10), 0xFF112233u);
  auto d = ic.draw(*src, 5, 10);
  EXPECT_EQ(d->width(), 5);
  // Zero, negative, NaN and huge sizes must throw instead of yielding a bitmap.
  for (auto [w, h] : {std::pair{0.0, 10.0}, {5.0, -1.0}, {NAN, 3.0}, {1e9, 1e9}}) {
    EXPECT_THROW(ic.draw(*src, w, h), Error) << w << " x " << h;
  }
}

}  // namespace
