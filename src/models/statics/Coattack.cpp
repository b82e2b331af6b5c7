#include "models/statics/Coattack.h"

#include <algorithm>

#include "models/statics/Card.h"
#include "models/statics/Gesture.h"
#include "models/statics/Image.h"

namespace qwd {

const Schema<Coattack>& Coattack::schema() {
  using F = Fields<Coattack>;
  using C = Coattack;
  static const Schema<Coattack> s(
      collectionName, {
                          F::col("staticID", &C::staticID),
                          F::col("name", &C::name),
                          F::col("cardSIDsToCooperateStr", &C::cardSIDsToCooperateStr, Convention::ReferenceList),
                          F::col("gestureSIDToCommand", &C::gestureSIDToCommand, Convention::Reference),
                          F::col("imageSIDOfEffect", &C::imageSIDOfEffect, Convention::Reference),
                          F::derived("cardSIDsToCooperate", &C::cardSIDsToCooperate),
                          F::derived("cardsToCooperate", &C::cardsToCooperate),
                          F::derived("gestureToCommand", &C::gestureToCommand),
                          F::derived("imageOfEffect", &C::imageOfEffect),
                      });
  return s;
}

void Coattack::build() {
  cardSIDsToCooperate = model_support::parseList(cardSIDsToCooperateStr);
  cardsToCooperate = refList<Card>(cardSIDsToCooperateStr);
  gestureToCommand = ref<Gesture>(gestureSIDToCommand);
  imageOfEffect = ref<Image>(imageSIDOfEffect);
}

Coattack::Row Coattack::findByCardSID(std::string_view cardSID) {
  return find([&](const Coattack& c) {
    return std::find(c.cardSIDsToCooperate.begin(), c.cardSIDsToCooperate.end(), cardSID) !=
           c.cardSIDsToCooperate.end();
  });
}

}  // namespace qwd
