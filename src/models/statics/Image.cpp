/*
 * Loads a row's picture from the device or by download, decodes it and makes a drawable bitmap
 * from it, keeping both results on the row. `getBmpDataPromise` builds on `getLoaderPromise`, and
 * each looks for a kept result first. Work that finishes later reaches the row through a weak
 * pointer, so it still delivers its result when the row is gone.
 */
#include "models/statics/Image.h"

#include "models/io/LocalStore.h"
#include "platform/media/ImageDecoder.h"

namespace qwd {

namespace {
using Picture = std::shared_ptr<const platform::BitmapData>;

Picture decodePicture(const std::vector<uint8_t>& bytes, const std::string& name) {
  platform::BitmapData picture = platform::ImageDecoder::decode(bytes, name);
  // A decode result with no area counts as a failure, so an empty picture is never kept.
  if (picture.width() == 0 || picture.height() == 0)
    throw platform::Error("the picture " + name + " cannot be decoded");
  return std::make_shared<const platform::BitmapData>(std::move(picture));
}
}  // namespace

const Schema<Image>& Image::schema() {
  static const Schema<Image> s(collectionName, resourceFields<Image>());
  return s;
}

std::weak_ptr<Image> Image::self() const {
  // Another row may hold the same identifier in the dictionary; the pointer comparison then gives
  // an empty result, and nothing is stored on the wrong row.
  auto row = staticID ? fromDic(*staticID) : nullptr;
  return row.get() == this ? row : nullptr;
}

platform::Promise<Picture> Image::getLoaderPromise() {
  using P = platform::Promise<Picture>;
  if (auto kept = loaderCompleted()) return P::resolved(kept);
  const std::string name = fileName.value_or(std::string());
  const std::string path = relativePath();
  std::vector<uint8_t> bytes;
  bool onDevice = true;
  try {
    bytes = LocalStore::loadBytes(path);
  } catch (const std::exception&) {
    // Only a failed read leads to the download; a file that is present but does not decode rejects
    // instead.
    onDevice = false;
  }
  if (onDevice) {
    try {
      Picture picture = decodePicture(bytes, name);
      pictures_.get().decoded = picture;
      return P::resolved(picture);
    } catch (const platform::Error& e) {
      return P::rejected(e);
    }
  }
  std::weak_ptr<Image> me = self();
  // The callback captures copies of the name and path, not `this`, because the row may be
  // destroyed before the download ends.
  return download().then([me, name, path](bool) {
    Picture picture = decodePicture(LocalStore::loadBytes(path), name);
    if (auto row = me.lock()) row->pictures_.get().decoded = picture;
    return picture;
  });
}

platform::Promise<std::shared_ptr<platform::BitmapData>> Image::getBmpDataPromise(std::optional<int> width,
                                                                                 std::optional<int> height) {
  using P = platform::Promise<std::shared_ptr<platform::BitmapData>>;
  if (auto kept = getBmpData()) return P::resolved(kept);
  std::weak_ptr<Image> me = self();
  auto make = [width, height](const Picture& picture) {
    auto bmp = std::make_shared<platform::BitmapData>(width.value_or(picture->width()),
                                                      height.value_or(picture->height()), true, 0x00FFFFFF);
    bmp->draw(*picture);
    return bmp;
  };
  if (auto picture = loaderCompleted()) {
    try {
      auto bmp = make(picture);
      pictures_.get().bitmap = bmp;
      return P::resolved(bmp);
    } catch (const platform::Error& e) {
      return P::rejected(e);
    }
  }
  return getLoaderPromise().then([me, make](const Picture& picture) {
    auto bmp = make(picture);
    if (auto row = me.lock()) {
      auto& kept = row->pictures_.get().bitmap;
      // Two requests may overlap while the picture loads. The first bitmap stored wins and the
      // later request receives it too, even if it asked for another size.
      if (!kept) kept = bmp;
      return kept;
    }
    return bmp;
  });
}

}  // namespace qwd
