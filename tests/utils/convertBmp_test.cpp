/*
 * Checks how a display clip is turned into a bitmap inside a new container that takes over the
 * clip's position. The converter remembers its last picture, and deleteBmp() acts on that one
 * alone. The clip is removed from its parent, but the container is not added in its place; that is
 * left to the caller.
 */
#include "utils/convertBmp.h"

#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"

namespace {

using platform::Shape;
using platform::Sprite;

// The offset goes into the drawing and not into the shape's position, so the shape's own bounds
// start at (x, y).
std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, 1);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

// A clip whose own bounds start at (-10, -5): red on the left half, blue on the right.
std::shared_ptr<Sprite> badge() {
  auto clip = std::make_shared<Sprite>();
  clip->addChild(box(-10, -5, 10, 10, 0xFF0000));
  clip->addChild(box(0, -5, 10, 10, 0x0000FF));
  return clip;
}

TEST(convertBmp, ClipBecomesAPictureInAContainerAtItsPlace) {
  auto page = std::make_shared<Sprite>();
  auto clip = badge();
  clip->setPosition(30, 40);
  page->addChild(clip);
  qwd::convertBmp converter;
  auto holder = converter.convertToBmp(clip);

  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_EQ(page->numChildren(), 0u);
  EXPECT_EQ(holder->parent(), nullptr);
  EXPECT_DOUBLE_EQ(holder->x(), 30);
  EXPECT_DOUBLE_EQ(holder->y(), 40);
  ASSERT_EQ(holder->numChildren(), 1u);
  auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(holder->getChildAt(0));
  ASSERT_TRUE(bitmap);
  EXPECT_TRUE(bitmap->smoothing());
  EXPECT_EQ(bitmap->pixelSnapping(), platform::Bitmap::PixelSnapping::Auto);
  const auto& pic = *bitmap->bitmapData();
  ASSERT_EQ(pic.width(), 20);
  ASSERT_EQ(pic.height(), 10);
  EXPECT_TRUE(pic.transparent());
  // Pixels are read as alpha, red, green, blue. The halves meet between columns 9 and 10.
  EXPECT_EQ(pic.getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(pic.getPixel32(9, 9), 0xFFFF0000u);
  EXPECT_EQ(pic.getPixel32(10, 0), 0xFF0000FFu);
  EXPECT_EQ(pic.getPixel32(19, 9), 0xFF0000FFu);
  // Moving by (10, 5) brings the clip's top left corner at (-10, -5) to the picture's origin;
  // without it the negative part would be cut off.
  EXPECT_EQ(converter.drawingTransform(), platform::Matrix::translation(10, 5));
}

TEST(convertBmp, DisplayedSizeButUnscaledDrawing) {
  auto clip = badge();
  clip->setScaleX(0.5);
  qwd::convertBmp converter;
  auto holder = converter.convertToBmp(clip);
  const auto& pic = *converter.picture();
  // Ten pixels wide (the displayed width) showing the unscaled left half.
  ASSERT_EQ(pic.width(), 10);
  // If the drawing were scaled too, blue would start at column 5 and this pixel would not be red.
  EXPECT_EQ(pic.getPixel32(9, 0), 0xFFFF0000u);
}

TEST(convertBmp, ClipWithoutParentAndDeleteActsOnTheLast) {
  qwd::convertBmp converter;
  converter.deleteBmp();  // nothing converted yet
  auto first = converter.convertToBmp(badge());
  auto firstPicture = converter.picture();
  auto second = converter.convertToBmp(badge());
  converter.deleteBmp();
  EXPECT_EQ(second->numChildren(), 0u);
  EXPECT_TRUE(converter.picture()->disposed());
  // The first container and its picture are untouched, so earlier results stay usable after a
  // delete.
  EXPECT_EQ(first->numChildren(), 1u);
  EXPECT_FALSE(firstPicture->disposed());
}

TEST(convertBmp, EmptyClipGivesAnEmptyPicture) {
  qwd::convertBmp converter;
  auto holder = converter.convertToBmp(std::make_shared<Sprite>());
  // An empty clip has no bounds, yet it still yields a picture of width 0 in its container, while
  // a null clip throws.
  EXPECT_EQ(converter.picture()->width(), 0);
  EXPECT_EQ(holder->numChildren(), 1u);
  EXPECT_THROW(converter.convertToBmp(nullptr), platform::Error);
}

}  // namespace
