#pragma once

#include "models/BaseModel.h"

namespace qwd {

// One balloon of a talk (collection "speeches"). The row's key is its
// `talkSID`, so the dictionary holds the last speech of each talk.
class Speech : public BaseModel<Speech> {
 public:
  static constexpr const char* collectionName = "speeches";
  static const Schema<Speech>& schema();

  Text staticID;  // always `talkSID`
  Text talkSID;
  double speechNumber = kNaN;
  Text baloonType;
  Text face;
  Text text;
  double hasButtonsToAnswer = kNaN;
  Text typeOfBackground;
  Text functionNameAsYes;
  Text functionNameAsNo;
  double argumentOfFunction = kNaN;
  double x = kNaN;
  double y = kNaN;
  double numOfPageToTrans = kNaN;
  Text effectTypeOfTransition;
  Text categoryOfPageToTrans;

  void afterColumns() { staticID = talkSID; }

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
