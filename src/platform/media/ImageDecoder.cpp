#include "platform/media/ImageDecoder.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/media/SdlLibraries.h"

namespace platform {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The names reported so far, behind their lock.
struct Reported {
  std::mutex m;
  std::set<std::string, std::less<>> names;
};
Reported& reported() {
  static Reported r;
  return r;
}

void logOnce(std::string_view name, const std::string& why) {
  Reported& r = reported();
  std::lock_guard lock(r.m);
  if (r.names.count(name)) return;
  r.names.emplace(name);
  logLine("picture \"" + std::string(name) + "\" does not decode: " + why);
}

BitmapData fromRgba(const uint8_t* rgba, int w, int h, size_t stride) {
  BitmapData out(w, h, true, 0);
  auto& px = out.mutablePixels();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = row + static_cast<size_t>(x) * 4;
      px[static_cast<size_t>(y) * w + x] =
          static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
  }
  return out;
}

BitmapData decodePng(std::span<const uint8_t> bytes, std::string_view name) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    logOnce(name, image.message);
    return BitmapData(0, 0);
  }
  if (image.width == 0 || image.height == 0 || image.width > BitmapData::kMaxSide ||
      image.height > BitmapData::kMaxSide) {
    png_image_free(&image);
    logOnce(name, "unsupported size " + std::to_string(image.width) + " x " + std::to_string(image.height));
    return BitmapData(0, 0);
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    logOnce(name, image.message);
    png_image_free(&image);
    return BitmapData(0, 0);
  }
  return fromRgba(buffer.data(), static_cast<int>(image.width), static_cast<int>(image.height),
                  PNG_IMAGE_ROW_STRIDE(image));
}

// The size a JPEG's frame header gives, read the way the JPEG library reads
// its markers (bytes between segments are skipped); nothing when no frame
// header comes before the scan data.
std::optional<std::pair<int, int>> jpegFrameSize(std::span<const uint8_t> bytes) {
  size_t i = 2;
  while (i + 4 <= bytes.size()) {
    const uint8_t marker = bytes[i + 1];
    if (bytes[i] != 0xFF || marker == 0xFF || marker == 0x00) {
      ++i;
      continue;
    }
    if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end, or the scan begins
    const size_t length = static_cast<size_t>(bytes[i + 2]) << 8 | bytes[i + 3];
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > bytes.size()) return std::nullopt;
      return std::pair<int, int>{bytes[i + 7] << 8 | bytes[i + 8], bytes[i + 5] << 8 | bytes[i + 6]};
    }
    i += 2 + length;
  }
  return std::nullopt;
}

// Only SDL_image's JPEG loader reads the bytes: its general loader would
// also try every other format whose marker it finds in them (an SVG one
// leaks on bad input), and a picture from outside is PNG or JPEG only.
BitmapData decodeJpeg(std::span<const uint8_t> bytes, std::string_view name) {
  std::string error;
  const SdlLibraries::Core* sdl = SdlLibraries::core(&error);
  const SdlLibraries::Image* img = sdl ? SdlLibraries::image(&error) : nullptr;
  if (!img) {
    logOnce(name, "no JPEG decoder: " + error);
    return BitmapData(0, 0);
  }
  std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(
      sdl->SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), sdl->SDL_RWclose);
  if (!rw) {
    logOnce(name, sdl->SDL_GetError());
    return BitmapData(0, 0);
  }
  // A few bytes can claim a picture of gigabytes: the size is checked
  // before the loader makes room for it.
  if (auto size = jpegFrameSize(bytes);
      size && (size->first <= 0 || size->second <= 0 || size->first > BitmapData::kMaxSide ||
               size->second > BitmapData::kMaxSide)) {
    logOnce(name, "unsupported size");
    return BitmapData(0, 0);
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(img->IMG_LoadJPG_RW(rw.get()), sdl->SDL_FreeSurface);
  if (!loaded) {
    logOnce(name, sdl->SDL_GetError());
    return BitmapData(0, 0);
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      sdl->SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0), sdl->SDL_FreeSurface);
  if (!rgba || rgba->w <= 0 || rgba->h <= 0 || rgba->w > BitmapData::kMaxSide || rgba->h > BitmapData::kMaxSide) {
    logOnce(name, rgba ? "unsupported size" : sdl->SDL_GetError());
    return BitmapData(0, 0);
  }
  // ABGR8888 is R, G, B, A in byte order.
  return fromRgba(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, static_cast<size_t>(rgba->pitch));
}

}  // namespace

bool ImageDecoder::looksLikePng(std::span<const uint8_t> bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}

bool ImageDecoder::looksLikeJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

BitmapData ImageDecoder::decode(std::span<const uint8_t> bytes, std::string_view name) {
  if (looksLikePng(bytes)) return decodePng(bytes, name);
  if (looksLikeJpeg(bytes)) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
      logOnce(name, "too large");
      return BitmapData(0, 0);
    }
    return decodeJpeg(bytes, name);
  }
  logOnce(name, bytes.empty() ? "no bytes" : "neither PNG nor JPEG");
  return BitmapData(0, 0);
}

void ImageDecoder::resetClassState() {
  Reported& r = reported();
  std::lock_guard lock(r.m);
  r.names.clear();
}

}  // namespace platform
