#pragma once

#include <memory>
#include <optional>

#include "models/BaseModel.h"
#include "models/ResourceFile.h"
#include "platform/display/BitmapData.h"

namespace qwd {

// The pictures of "images": one row per file under "images/" in the cache
// folder. The collection's cache file is written once the resource stage
// has checked every row's file.
class Image : public BaseModel<Image>, public ResourceFile {
 public:
  static constexpr const char* collectionName = "images";
  static const Schema<Image>& schema();

  Image() : ResourceFile("images/") {}

  using ResourceFile::afterColumns;
  using ResourceFile::build;

  // Run-time only, never stored: the decoded picture and the first bitmap
  // made of it, each kept once made.
  std::shared_ptr<const platform::BitmapData> loaderCompleted;
  std::shared_ptr<platform::BitmapData> bmpData;

  // The decoded picture: the one kept, else the row's file decoded whole (the
  // file is downloaded first when missing, whatever the chapter). Rejects when
  // the download fails or the bytes do not decode as a picture.
  platform::Promise<std::shared_ptr<const platform::BitmapData>> getLoaderPromise();
  // The bitmap kept, whatever size is asked; else a new transparent bitmap
  // (0x00FFFFFF) of the given size (the picture's own where not given) with
  // the picture drawn at its top-left corner unscaled, kept and given.
  platform::Promise<std::shared_ptr<platform::BitmapData>> getBmpDataPromise(std::optional<int> width = std::nullopt,
                                                                             std::optional<int> height = std::nullopt);
  // The bitmap already made, or null.
  std::shared_ptr<platform::BitmapData> getBmpData() const { return bmpData; }

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;

 private:
  // This row as the dictionary holds it (so that a late result reaches the
  // row only while it lives), or empty.
  std::weak_ptr<Image> self() const;
};

}  // namespace qwd
