#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Image;
class StoryEvent;

// One step of the story (collection "chapters"), keyed "chapter-" and its
// number.
class Chapter : public BaseModel<Chapter> {
 public:
  static constexpr const char* collectionName = "chapters";
  static const Schema<Chapter>& schema();

  Text staticID;
  Text name;
  Text labelOfAreaGacha;
  Text outlineText;
  Text storyEventSIDsStr;
  Text imageSID;

  // The text between the first and second "-" of the key as a number
  // (chapter-12 gives 12, "chapter-" gives 0, a key without "-" NaN).
  double number = kNaN;
  // Set by `build` only when `storyEventSIDsStr` is not empty (then
  // `hasStoryEvents` is true); a chapter without story events keeps them
  // unset, which is not the same as an empty list.
  TextList storyEventSIDs;
  RefList<StoryEvent> storyEvents;
  bool hasStoryEvents = false;
  // Null when `imageSID` is empty or names no picture.
  Ref<Image> image;

  void afterColumns();
  void build();

  // The chapter keyed "chapter-" + the number in plain decimal form.
  static Row findOneByNumber(double number);

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
