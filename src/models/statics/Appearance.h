#pragma once

#include <array>
#include <string>
#include <string_view>

#include "models/BaseModel.h"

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
  std::vector<std::string> descriptions;

  // Throws platform::Error when `coordinateStr` or `sizeStr` is not a list
  // of numbers.
  void build();

  // The picture of a face by name (null for an unset face or an unknown name).
  std::shared_ptr<Image> face2Image(std::string_view face) const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
