#include "models/statics/Image.h"

namespace qwd {

const Schema<Image>& Image::schema() {
  static const Schema<Image> s(collectionName, resourceFields<Image>());
  return s;
}

}  // namespace qwd
