#include <gtest/gtest.h>

#include <filesystem>

#include "PipelineFixture.h"
#include "models/io/LocalStore.h"
#include "platform/media/PngWriter.h"

namespace testmodels {
namespace {

namespace fs = std::filesystem;

// A 200 x 200 picture: red in the top-left quarter, blue elsewhere.
std::string picture() {
  // Pixels are ARGB with full alpha, so (99, 99) is red and (100, 0) is blue.
  platform::BitmapData b(200, 200, true, 0xFF0000FF);
  b.fillRect({0, 0, 100, 100}, 0xFFFF0000);
  auto png = platform::PngWriter::encode(b);
  return std::string(png.begin(), png.end());
}

class ImageTest : public PipelineFixture {
 protected:
  void SetUp() override {
    PipelineFixture::SetUp();
    // The picture has to be served before the run, which is what brings it into the cache.
    servers.putFile("images/pic1.png", picture());
    ASSERT_TRUE(run().isFulfilled());
    pic = qwd::Image::findOneBySID("pic1.png");
    ASSERT_TRUE(pic);
  }
  template <class T>
  T settle(const platform::Promise<T>& p) {
    EXPECT_TRUE(pump(p));
    EXPECT_TRUE(p.isFulfilled()) << (p.isRejected() ? p.error().message() : "pending");
    return p.value();
  }
  std::shared_ptr<qwd::Image> pic;
};

TEST_F(ImageTest, ABitmapOfAGivenSizeCutsThePictureAndIsKept) {
  auto bmp = settle(pic->getBmpDataPromise(100, 50));
  EXPECT_EQ(bmp->width(), 100);
  EXPECT_EQ(bmp->height(), 50);
  // This tells a cut from a scaled copy: scaled to 100 x 50, the pixel at (99, 49) would come from
  // about (198, 196), which is blue.
  EXPECT_EQ(bmp->getPixel32(99, 49), 0xFFFF0000u);
  auto again = settle(pic->getBmpDataPromise());
  EXPECT_EQ(again.get(), bmp.get()) << "the first bitmap serves every later caller";
  EXPECT_EQ(pic->getBmpData().get(), bmp.get());
}

TEST_F(ImageTest, ABitmapWithoutSizeHasThePicturesOwnAndALargerOneStaysTransparent) {
  auto own = settle(pic->getBmpDataPromise());
  EXPECT_EQ(own->width(), 200);
  EXPECT_EQ(own->getPixel32(150, 150), 0xFF0000FFu);
  auto other = qwd::Image::findOneBySID("pic3.png");
  const std::string png = picture();
  // The run leaves out the file of this chapter 3 row, so the test puts the bytes into the cache
  // itself.
  qwd::LocalStore::saveBytes("images/pic3.png", std::vector<uint8_t>(png.begin(), png.end()));
  auto big = settle(other->getBmpDataPromise(300, 300));
  // The source ends at 200 x 200, so (250, 250) keeps the empty fill with alpha 0.
  EXPECT_EQ(big->getPixel32(250, 250), 0x00FFFFFFu);
}

TEST_F(ImageTest, ADeletedFileIsFetchedAgainWhenFirstAskedFor) {
  fs::remove(qwd::LocalStore::cacheDir() / "images/pic1.png");
  // Taking the requests empties the list, so the check below sees only the fetch caused by the
  // missing file.
  servers.takeFileRequests();
  auto decoded = settle(pic->getLoaderPromise());
  EXPECT_EQ(decoded->width(), 200);
  EXPECT_EQ(servers.takeFileRequests(), std::vector<std::string>{"images/pic1.png"});
  EXPECT_EQ(pic->loaderCompleted().get(), decoded.get());
}

TEST_F(ImageTest, BytesThatDoNotDecodeReject) {
  // The file is there but is no picture, so the decoding fails and not the fetch.
  qwd::LocalStore::saveBytes("images/pic1.png", {'n', 'o', 'p', 'e'});
  auto p = pic->getLoaderPromise();
  ASSERT_TRUE(pump(p));
  EXPECT_TRUE(p.isRejected());
}

}  // namespace
}  // namespace testmodels
