#pragma once

#include <string>
#include <vector>

#include "models/BaseModel.h"
#include "models/statics/Card.h"

namespace qwd {

// The promotion of a card kind (collection "cardrels"): up to five material
// card kinds and the kind it turns into. A master-data relation: building a
// row writes `cardSIDsToEvolve`, `cardsToEvolve`, `nextCardSID` and
// `nextCard` into the card row of its `staticID` (a later row for the same
// card wins). No column check, no dictionary, no finders.
class CardRelation : public BaseModel<CardRelation> {
 public:
  using Target = Card;
  static constexpr const char* collectionName = "cardrels";
  static const Schema<CardRelation>& schema();

  Text staticID;
  Text cardSID1ToEvolve, cardSID2ToEvolve, cardSID3ToEvolve, cardSID4ToEvolve, cardSID5ToEvolve;
  Text nextCardSID;

  Ref<Card> thisCard;
  TextList cardSIDsToEvolve;
  RefList<Card> cardsToEvolve;
  Ref<Card> nextCard;

  // Applies the row. Throws platform::Error when `staticID` names no card.
  void build();
};

}  // namespace qwd
