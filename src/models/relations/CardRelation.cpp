/*
 * Turns a "cardrels" row into promotion data on a card. The schema ties column names to fields and
 * marks the fields that are worked out rather than read; `build` resolves the ids to cards and
 * then copies the results into the row of `staticID`. The target card has to exist before `build`
 * runs, because the copy goes through its reference.
 */
#include "models/relations/CardRelation.h"

#include "platform/core/Error.h"

namespace qwd {

const Schema<CardRelation>& CardRelation::schema() {
  using F = Fields<CardRelation>;
  using R = CardRelation;
  static const Schema<CardRelation> s(collectionName,
                                      {
                                          F::col("staticID", &R::staticID, Convention::Reference),
                                          F::col("cardSID1ToEvolve", &R::cardSID1ToEvolve, Convention::Slot),
                                          F::col("cardSID2ToEvolve", &R::cardSID2ToEvolve, Convention::Slot),
                                          F::col("cardSID3ToEvolve", &R::cardSID3ToEvolve, Convention::Slot),
                                          F::col("cardSID4ToEvolve", &R::cardSID4ToEvolve, Convention::Slot),
                                          F::col("cardSID5ToEvolve", &R::cardSID5ToEvolve, Convention::Slot),
                                          F::col("nextCardSID", &R::nextCardSID, Convention::Reference),
                                          F::derived("thisCard", &R::thisCard),
                                          F::derived("cardSIDsToEvolve", &R::cardSIDsToEvolve),
                                          F::derived("cardsToEvolve", &R::cardsToEvolve),
                                          F::derived("nextCard", &R::nextCard),
                                      },
                                      true);
  return s;
}

void CardRelation::build() {
  thisCard = ref<Card>(staticID);
  // Checked before anything is written, so a row with an unknown `staticID` leaves every card as
  // it was.
  if (!thisCard)
    throw platform::Error("cardrels : staticID \"" + staticID.value_or("") + "\" に当たるカードがありません");
  cardSIDsToEvolve = model_support::gatherSlots(
      {&cardSID1ToEvolve, &cardSID2ToEvolve, &cardSID3ToEvolve, &cardSID4ToEvolve, &cardSID5ToEvolve});
  // Emptied first because the loop appends; a second `build` would otherwise double the materials.
  cardsToEvolve.clear();
  // One reference per gathered id, in the same order, so entry i of both lists means the same
  // material.
  for (const auto& sid : cardSIDsToEvolve) cardsToEvolve.push_back(ref<Card>(sid));
  nextCard = ref<Card>(nextCardSID);

  Card& card = *thisCard;
  card.cardSIDsToEvolve = cardSIDsToEvolve;
  card.nextCardSID = nextCardSID;
  card.cardsToEvolve = cardsToEvolve;
  card.nextCard = nextCard;
}

}  // namespace qwd
