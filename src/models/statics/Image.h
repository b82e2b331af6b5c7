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
class Image : public BaseModel<Image>, public ResourceFileOf<Image> {
 public:
  static constexpr const char* collectionName = "images";
  static const Schema<Image>& schema();

  // Where the rows' files lie in the cache folder and at the resource store.
  static constexpr const char* basePath = "images/";

  using ResourceFile::afterColumns;
  using ResourceFileOf::build;

  // Run-time only, never stored: the decoded picture, null until it is kept.
  std::shared_ptr<const platform::BitmapData> loaderCompleted() const {
    return pictures_ ? pictures_->decoded : nullptr;
  }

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
  std::shared_ptr<platform::BitmapData> getBmpData() const { return pictures_ ? pictures_->bitmap : nullptr; }

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;

 private:
  // The decoded picture and the first bitmap made of it, each kept once
  // made. Most rows never show theirs, so until then a row holds no more
  // than the pointer; a copy of a row keeps the same pictures.
  struct Pictures {
    std::shared_ptr<const platform::BitmapData> decoded;
    std::shared_ptr<platform::BitmapData> bitmap;
  };
  class PicturesSlot {
   public:
    PicturesSlot() = default;
    PicturesSlot(const PicturesSlot& o) : p_(o.p_ ? std::make_unique<Pictures>(*o.p_) : nullptr) {}
    PicturesSlot(PicturesSlot&&) noexcept = default;
    PicturesSlot& operator=(const PicturesSlot& o) {
      if (this != &o) p_ = o.p_ ? std::make_unique<Pictures>(*o.p_) : nullptr;
      return *this;
    }
    PicturesSlot& operator=(PicturesSlot&&) noexcept = default;
    const Pictures* operator->() const { return p_.get(); }
    explicit operator bool() const { return p_ != nullptr; }
    // The pictures, made empty on first use.
    Pictures& get() {
      if (!p_) p_ = std::make_unique<Pictures>();
      return *p_;
    }

   private:
    std::unique_ptr<Pictures> p_;
  };
  PicturesSlot pictures_;

  // This row as the dictionary holds it (so that a late result reaches the
  // row only while it lives), or empty.
  std::weak_ptr<Image> self() const;
};

}  // namespace qwd
