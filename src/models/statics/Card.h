#pragma once

#include <string>
#include <vector>

#include "models/BaseModel.h"

namespace platform {
struct Symbol;
}

namespace qwd {

class Attack;
class CardOwned;
class CombinedAttack;
class Image;
class Job;
class PartyAttack;

// A kind of soldier card (collection "cards"): one rank of a race, the text
// of its `staticID` before the first "-" ("card0037-1" is rank 1 of race
// "card0037"). Rows keep the collection order.
class Card : public BaseModel<Card> {
 public:
  static constexpr const char* collectionName = "cards";
  static const Schema<Card>& schema();

  Text staticID;
  Text name;
  Text imageSID;
  Text imageDetailSID;
  Text frameLabelOfIcon;
  Text description;
  Text attribute;
  Text growthType;
  Text rarity;
  Text jobSID;
  double baseExpToGive = kNaN;
  double effOfPrice = kNaN;
  double cost = kNaN;
  double maxLevelOfThisRank = kNaN;
  double maxLevelOfThisRace = kNaN;
  double atTime = kNaN;
  Text attackSID;
  Text attackSpSID;
  Text combinedAttackSID;
  double skillLevelMax = kNaN;
  Text motionClassOfGuard;
  Text partyAttackSID;
  Text partyAttackSpSID;
  double partySkillLevelMax = kNaN;
  double rankNum = kNaN;
  double indexOnSupporters = kNaN;
  double hpMin = kNaN;
  double agilityMin = kNaN, agilityMax = kNaN;
  double strengthMin = kNaN, strengthMax = kNaN;
  double vitalityMin = kNaN, vitalityMax = kNaN;
  double intelligenceMin = kNaN, intelligenceMax = kNaN;
  double luckMin = kNaN, luckMax = kNaN;
  double pietyMin = kNaN, pietyMax = kNaN;

  // Set by `build`.
  Ref<Image> image;
  Ref<Image> imageDetail;
  Ref<Job> job;
  Ref<Attack> attack;
  Ref<Attack> attackSp;
  Ref<CombinedAttack> combinedAttack;
  Ref<PartyAttack> partyAttack;
  Ref<PartyAttack> partyAttackSp;
  // Each the list [Min, Max] of its stat.
  NumberPair agilityRange, strengthRange, vitalityRange, intelligenceRange, luckRange, pietyRange;

  // Written by the card relation; empty and null on a card no relation names.
  TextList cardSIDsToEvolve;
  RefList<Card> cardsToEvolve;
  Text nextCardSID;
  Ref<Card> nextCard;

  // Resolves the references, sets the ranges and validates the row: throws
  // platform::Error with the first failed check ("job : nullです",
  // "frameLabelOfIcon : nullか空文字列です", "agilityRange is invalid range." ...).
  void build();

  // The text before the first "-", or the whole identifier without one.
  static std::string getRace(std::string_view cardSID);
  std::string race() const;
  // 1 for a card of job "wizard", whose special attack strikes every enemy.
  int spToAll() const;
  // The defence window of the battle screens, in milliseconds.
  int defTime() const { return 500; }
  // The total experience at which the top level of this rank begins: the
  // card table's ceiling at position `maxLevelOfThisRank` - 2, plus 1. 0 for
  // a rank that tops out at level 1 or below; NaN when the tables lack the
  // entry.
  double maxExpOfThisRank() const;
  // The `name` of the first title of this job and rarity, null when none.
  Text title() const;
  // The `name` of the first rank of this job whose number loosely equals
  // `rankNum`, null when none.
  Text rank() const;

  // A new owned card of this card with the total experience `expTotal`:
  // identifier `staticID` + "-" + a new UUID, skill levels 1, no points,
  // neither favourite nor read, joined now (the current local time as the
  // default date text). Throws platform::Error as CardOwned does.
  std::shared_ptr<CardOwned> ownize(double expTotal = 0) const;

  // The guard motion clip, or null when the card has none.
  std::shared_ptr<const platform::Symbol> motionClassOfGuardObj() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
