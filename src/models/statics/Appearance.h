#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "models/BaseModel.h"
#include "platform/core/Promise.h"

namespace platform {
class BitmapData;
}

namespace qwd {

class Image;

// A story character (collection "appearances"): a picture per face, a place
// and size in the story viewer and five descriptions.
class Appearance : public BaseModel<Appearance> {
 public:
  static constexpr const char* collectionName = "appearances";
  static const Schema<Appearance>& schema();

  // The five faces, in the order of the picture columns.
  static constexpr std::array<std::string_view, 5> faceNames = {"Default", "Smile", "Angry", "Confusing", "Leaving"};

  Text staticID;
  Text name;
  Text imageSID, imageSIDOfSmile, imageSIDOfAngry, imageSIDOfConfusing, imageSIDOfLeaving;
  Text coordinateStr;
  Text sizeStr;
  Text description1, description2, description3, description4, description5;

  // Set by `build`.
  Ref<Image> image, imageOfSmile, imageOfAngry, imageOfConfusing, imageOfLeaving;
  platform::Value coordinate;
  platform::Value size;
  TextList descriptions;

  // Throws platform::Error when `coordinateStr` or `sizeStr` is not a list
  // of numbers.
  void build();

  // The picture of a face by name (null for an unset face or an unknown name).
  std::shared_ptr<Image> face2Image(std::string_view face) const;

  // The decoded picture of every face, asked for all at once: resolves, once
  // all have arrived, with each of the five face names mapped to its
  // picture (null where the face has none); rejects when one picture fails.
  using FaceBitmaps = std::map<std::string, std::shared_ptr<platform::BitmapData>>;
  platform::Promise<FaceBitmaps> getAllBitmap() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
