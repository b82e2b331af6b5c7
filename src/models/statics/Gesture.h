#pragma once

#include "models/BaseModel.h"

namespace qwd {

// A path on the 7 x 7 gesture grid (cells 0 to 48, row by row from the top
// left) that the player traces for a special attack (collection "gestures").
class Gesture : public BaseModel<Gesture> {
 public:
  static constexpr const char* collectionName = "gestures";
  static const Schema<Gesture>& schema();

  Text staticID;
  Text name;
  Text pathStr;
  // The cells in tracing order, from "[" + `pathStr` + "]".
  platform::Value path;

  // Throws platform::Error when `pathStr` is not a list of numbers.
  void build();

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
