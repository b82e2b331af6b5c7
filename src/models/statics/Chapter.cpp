#include "models/statics/Chapter.h"

#include "models/statics/Image.h"
#include "models/statics/StoryEvent.h"

namespace qwd {

const Schema<Chapter>& Chapter::schema() {
  using F = Fields<Chapter>;
  using C = Chapter;
  using V = Convention;
  static const Schema<Chapter> s(collectionName, {
                                                     F::col("staticID", &C::staticID),
                                                     F::col("name", &C::name),
                                                     F::col("labelOfAreaGacha", &C::labelOfAreaGacha),
                                                     F::col("outlineText", &C::outlineText),
                                                     F::col("storyEventSIDsStr", &C::storyEventSIDsStr, V::ReferenceList),
                                                     F::col("imageSID", &C::imageSID, V::Reference),
                                                     F::derived("number", &C::number),
                                                     F::derived("storyEventSIDs", &C::storyEventSIDs),
                                                     F::derived("storyEvents", &C::storyEvents),
                                                     F::derived("hasStoryEvents", &C::hasStoryEvents),
                                                     F::derived("image", &C::image),
                                                 });
  return s;
}

void Chapter::afterColumns() {
  const std::string key = staticID.value_or("");
  const auto first = key.find('-');
  if (first == std::string::npos) {
    number = kNaN;
    return;
  }
  const auto second = key.find('-', first + 1);
  number = platform::textToNumber(key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

void Chapter::build() {
  hasStoryEvents = storyEventSIDsStr && !storyEventSIDsStr->empty();
  if (hasStoryEvents) {
    storyEventSIDs = model_support::parseList(storyEventSIDsStr);
    storyEvents = refList<StoryEvent>(storyEventSIDsStr);
  }
  if (imageSID && !imageSID->empty()) image = ref<Image>(imageSID);
}

Chapter::Row Chapter::findOneByNumber(double number) { return fromDic("chapter-" + platform::numberToText(number)); }

}  // namespace qwd
