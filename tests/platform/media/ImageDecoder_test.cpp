/*
 * Decodes pictures that the tests build in memory and checks the pixels, or the empty result and
 * log entry that bad bytes must give. Good input comes from the PNG writer or from SDL_image's
 * JPEG encoder; malformed input is hand-written bytes or a good picture that has been cut or
 * patched. A log capture is set up before the decoder runs in the malformed cases. The last test
 * turns to the writer and its failures.
 */
#include "platform/media/ImageDecoder.h"

#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/media/PngWriter.h"
#include "support/TempDir.h"

namespace {

using platform::BitmapData;
using platform::ImageDecoder;
using platform::PngWriter;

// A file that can't be opened gives an empty vector, because the iterator is then at its end from
// the start.
std::vector<uint8_t> readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(ImageDecoder, PngRoundTripKeepsEveryPixel) {
  BitmapData b(3, 2, true, 0);
  // The colours at low alpha matter: a trip through premultiplied colour would round 0x11223344 to
  // something else. Index 4 goes to column 1, row 1.
  const uint32_t px[] = {0xFFFF0000, 0x8000FF00, 0x00000000, 0x11223344, 0xFFFFFFFF, 0x7F0000FF};
  for (int i = 0; i < 6; ++i) b.setPixel32(i % 3, i / 3, px[i]);
  BitmapData back = ImageDecoder::decode(PngWriter::encode(b), "roundtrip.png");
  ASSERT_EQ(back.width(), 3);
  ASSERT_EQ(back.height(), 2);
  EXPECT_EQ(back.pixels(), b.pixels());

  BitmapData opaque(2, 2, false, 0x00336699);
  BitmapData opaqueBack = ImageDecoder::decode(PngWriter::encode(opaque), "opaque.png");
  // The bitmap was filled with alpha 0 but has no transparency, so its pixels read back with alpha
  // 0xFF.
  EXPECT_EQ(opaqueBack.getPixel32(1, 1), 0xFF336699u);
}

// A 16 × 16 JPEG of one colour.
std::vector<uint8_t> smallJpeg() {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888),
                                                          SDL_FreeSurface);
  if (!s) return {};
  SDL_FillRect(s.get(), nullptr, 0xFF3366CC);
  std::vector<uint8_t> jpeg(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
  // The 0 keeps the stream open after saving, since its position is then read as the length of the
  // JPEG. An empty result marks a failed encoding, and the callers assert against it.
  if (IMG_SaveJPG_RW(s.get(), rw, 0, 95) != 0) jpeg.clear();
  else jpeg.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  return jpeg;
}

TEST(ImageDecoder, JpegDecodesToNearlyTheSameColours) {
  const std::vector<uint8_t> jpeg = smallJpeg();
  ASSERT_TRUE(ImageDecoder::looksLikeJpeg(jpeg)) << IMG_GetError();

  BitmapData b = ImageDecoder::decode(jpeg, "photo.jpg");
  ASSERT_EQ(b.width(), 16);
  ASSERT_EQ(b.height(), 16);
  uint32_t p = b.getPixel32(8, 8);
  EXPECT_EQ(p >> 24, 0xFFu);
  // JPEG is lossy, so each channel may be off by up to 6; it has no alpha, so that must be full.
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x33, 6);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x66, 6);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xCC, 6);
}

TEST(ImageDecoder, BadBytesGiveAnEmptyPictureLoggedOnce) {
  platform::LogCapture log;
  std::vector<uint8_t> png = PngWriter::encode(BitmapData(8, 8));
  // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the size readable
  // but lose the picture data.
  std::vector<uint8_t> truncated(png.begin(), png.begin() + 40);
  const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5};
  const std::vector<uint8_t> badJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  for (const auto& c : {Case{"garbage.png", garbage}, Case{"cut.png", truncated}, Case{"bad.jpg", badJpeg},
                        Case{"none.png", {}}}) {
    BitmapData b = ImageDecoder::decode(c.bytes, c.name);
    EXPECT_EQ(b.width(), 0) << c.name;
    EXPECT_EQ(b.height(), 0) << c.name;
    // The second decode of the same bytes under the same name must add no further log line.
    ImageDecoder::decode(c.bytes, c.name);
    int mentions = 0;
    for (const auto& line : log.lines()) mentions += line.find(c.name) != std::string::npos;
    EXPECT_EQ(mentions, 1) << c.name;
  }
}

// Found by fuzzing: bytes that begin as a JPEG but carry another format's
// marker went to that format's loader, which leaked (the first fixture, the
// fuzzer's input) or decoded a picture of another kind (the second).
TEST(ImageDecoder, JpegMarkedBytesAreReadAsJpegOnly) {
  platform::LogCapture quiet;
  const std::vector<uint8_t> found = {0xff, 0xd8, 0xff, 0x10, 0xff, 0xd8, 0xff, 0x10, 0x01, 0x3c, 0x73,
                                      0x76, 0x67, 0x00, 0x00, 0x0d, 0x2e, 0x11, 0xf4, 0xfb, 0x3e, 0xb5};
  const std::string svgText =
      "\xff\xd8\xff<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
      "<rect width='4' height='4' fill='red'/></svg>";
  const std::vector<uint8_t> svg(svgText.begin(), svgText.end());
  for (const auto& bytes : {found, svg}) {
    // Makes sure that the bytes do count as a JPEG, without which the empty result would prove
    // little.
    ASSERT_TRUE(ImageDecoder::looksLikeJpeg(bytes));
    BitmapData b = ImageDecoder::decode(bytes, "marked.jpg");
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.height(), 0);
  }
}

// Found by fuzzing: a JPEG of a few hundred bytes whose frame header claims
// 16384 × 16384 made the loader take gigabytes before the size was checked.
TEST(ImageDecoder, AJpegClaimingAHugeSizeIsRefusedBeforeItIsDecoded) {
  std::vector<uint8_t> jpeg = smallJpeg();
  // Starts after the two-byte start marker and looks for FF C0, the baseline frame header. Marker,
  // length and precision take five bytes, so the height is at `frame + 5` and the width at `frame
  // + 7`; the bound of 9 keeps both inside the data.
  size_t frame = 2;
  while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xFF && jpeg[frame + 1] == 0xC0)) ++frame;
  ASSERT_LT(frame + 9, jpeg.size());
  for (size_t at : {frame + 5, frame + 7}) {  // height, width
    // The sizes are big-endian: 0x40 0x00 is 0x4000, or 16384.
    jpeg[at] = 0x40;
    jpeg[at + 1] = 0x00;
  }
  platform::LogCapture log;
  BitmapData b = ImageDecoder::decode(jpeg, "huge.jpg");
  EXPECT_EQ(b.width(), 0);
  EXPECT_TRUE(log.contains("unsupported size"));
}

TEST(PngWriter, WritesWholeFilesOrNothing) {
  testsupport::TempDir dir;
  BitmapData b(4, 3, true, 0x80112233);
  auto file = dir.path() / "shot.png";
  PngWriter::writeFile(b, file.string());
  EXPECT_EQ(ImageDecoder::decode(readFile(file), "shot.png").pixels(), b.pixels());
  // No partly written file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));

  auto missing = dir.path() / "no" / "such" / "dir.png";
  EXPECT_THROW(PngWriter::writeFile(b, missing.string()), platform::Error);
  // A picture of no pixels can't be encoded, so an empty decoding result raises an error here
  // instead of becoming a file.
  EXPECT_THROW(PngWriter::encode(BitmapData(0, 0)), platform::Error);
}

}  // namespace
