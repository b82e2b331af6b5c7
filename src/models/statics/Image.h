#pragma once

#include "models/BaseModel.h"
#include "models/ResourceFile.h"

namespace qwd {

// The pictures of "images": one row per file under "images/" in the cache
// folder. The collection's cache file is written as soon as it is downloaded.
class Image : public BaseModel<Image>, public ResourceFile {
 public:
  static constexpr const char* collectionName = "images";
  static const Schema<Image>& schema();

  Image() : ResourceFile("images/") {}

  using ResourceFile::afterColumns;
  using ResourceFile::build;
  static void afterReplace() { save(); }

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
