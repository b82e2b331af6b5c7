#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Image;

// A banner of new cards on the draw pages (collection "newcommers"), keyed
// and ordered by `orderOfBanner` (its text is the key: 1 gives "1").
class NewCommer : public BaseModel<NewCommer> {
 public:
  static constexpr const char* collectionName = "newcommers";
  static const Schema<NewCommer>& schema();

  Text staticID;
  double orderOfBanner = kNaN;
  Text imageSIDOfBanner;
  Text imageSIDOfCardDetail;
  Ref<Image> imageOfBanner;
  Ref<Image> imageOfCardDetail;

  void afterColumns() { staticID = platform::numberToText(orderOfBanner); }
  void build();
  static double sortKey(const NewCommer& n) { return n.orderOfBanner; }

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
  using BaseModel::sort;
};

}  // namespace qwd
