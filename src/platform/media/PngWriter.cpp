/*
 * Turns packed pixels into PNG bytes in memory with libpng's simplified API and, for files, puts
 * those bytes on disk. The file path runs encode to its end before it opens anything, so an empty
 * picture or an encoding error leaves no temporary file behind. Failures reach the caller as
 * Error.
 */
#include "platform/media/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Error.h"

namespace platform {

std::vector<uint8_t> PngWriter::encode(const BitmapData& bitmap) {
  if (bitmap.width() == 0 || bitmap.height() == 0) throw Error("cannot write an empty picture as PNG");
  const auto& px = bitmap.pixels();
  int channels = bitmap.transparent() ? 4 : 3;
  std::vector<uint8_t> raw(px.size() * static_cast<size_t>(channels));
  for (size_t i = 0; i < px.size(); ++i) {
    uint8_t* o = raw.data() + i * channels;
    // Alpha sits in the top byte, so 0x80FF4020 is stored as FF 40 20 80.
    o[0] = static_cast<uint8_t>(px[i] >> 16);
    o[1] = static_cast<uint8_t>(px[i] >> 8);
    o[2] = static_cast<uint8_t>(px[i]);
    if (channels == 4) o[3] = static_cast<uint8_t>(px[i] >> 24);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width());
  image.height = static_cast<png_uint_32>(bitmap.height());
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size; the second call writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), 0, nullptr))
    throw Error(std::string("PNG encoding failed: ") + image.message);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, raw.data(), 0, nullptr))
    throw Error(std::string("PNG encoding failed: ") + image.message);
  out.resize(size);
  return out;
}

void PngWriter::writeFile(const BitmapData& bitmap, const std::string& path) {
  std::vector<uint8_t> bytes = encode(bitmap);
  std::string temp = path + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) throw Error("cannot write " + path + ": " + std::strerror(errno));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk shows in the check below, before the
    // rename.
    f.close();
    if (!f) {
      std::remove(temp.c_str());
      throw Error("cannot write " + path);
    }
  }
  std::error_code ec;
  // The temporary file lies beside the target, which keeps the rename within one directory.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    throw Error("cannot write " + path + ": " + ec.message());
  }
}

}  // namespace platform
