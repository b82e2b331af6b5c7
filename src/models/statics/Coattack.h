#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Card;
class Gesture;
class Image;

// A co-attack: a group of card kinds that attack together in the chain attack
// of the battle screens (collection "coattacks").
class Coattack : public BaseModel<Coattack> {
 public:
  static constexpr const char* collectionName = "coattacks";
  static const Schema<Coattack>& schema();

  Text staticID;
  Text name;
  Text cardSIDsToCooperateStr;
  Text gestureSIDToCommand;
  Text imageSIDOfEffect;
  TextList cardSIDsToCooperate;
  RefList<Card> cardsToCooperate;
  Ref<Gesture> gestureToCommand;
  Ref<Image> imageOfEffect;

  void build();

  // The first co-attack, in collection order, whose `cardSIDsToCooperate`
  // holds exactly `cardSID`; null when none does or no rows are loaded.
  static Row findByCardSID(std::string_view cardSID);

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
