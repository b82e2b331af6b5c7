#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace qwd {

class Card;

// One card of the player's company: a master card (`base`) and the state the
// game server keeps for this copy of it, made from an owned-card record.
// Every figure the game derives from it (level, the six attributes, attack
// power, defence, HP, sale price, fusion figures) is computed on each read
// from the record values, the master card, the growth tables and the quest's
// drugs (`TempStore::drug`); nothing is cached. Event thread only.
class CardOwned {
 public:
  static constexpr double kTrustThreshold = 100;
  static constexpr double kTrustFactor = 1.1;
  static constexpr double kPowerDivisor = 100;
  static constexpr double kPowerSpDivisor = 50;

  // Reads the record and validates it (`isValid`). Throws platform::Error
  // "<field> : <reason>" for the first field that fails, in the order
  // cardOwnedID, cardSID, expTotal, hp, bonusPoint, skillLevel,
  // partySkillLevel, trustPoint, isFavBool, hasBeenReadBool, joinedAtStr,
  // base ("base : nullです" when `cardSID` names no master card), after the
  // debug line "所有カードオブジェクトのインスタンス化に失敗しました。 cardOwnedID:" and
  // the id. "hp", "trustPoint" and "numOfBooksRead" read as 0 when absent or
  // not numeric, "pointAdded" as {} when absent. A `joinedAtStr` that names
  // no date passes and gives no `joinedAt`.
  explicit CardOwned(const platform::Record& record);

  // --- Stored values --------------------------------------------------
  const std::string& cardOwnedID() const { return cardOwnedID_; }
  // The card id of the record, also after `changeBaseCardSID`.
  const std::string& cardSID() const { return cardSID_; }
  double expTotal() const { return expTotal_; }
  // The HP gained by fusion, above the master card's `hpMin`.
  double hpGained() const { return hpGained_; }
  double bonusPoint() const { return bonusPoint_; }
  double skillLevel() const { return skillLevel_; }
  double partySkillLevel() const { return partySkillLevel_; }
  double trustPoint() const { return trustPoint_; }
  double numOfBooksRead() const { return numOfBooksRead_; }
  bool isFav() const { return isFav_; }
  bool hasBeenRead() const { return hasBeenRead_; }
  const std::string& joinedAtStr() const { return joinedAtStr_; }
  // The date `joinedAtStr` names (the device's default text or
  // "2014/02/19 15:00:00"); none when it names no date.
  const std::optional<platform::Date>& joinedAt() const { return joinedAt_; }
  // Attribute name -> points added to it.
  const platform::Record& pointsAdded() const;
  // Never null.
  const std::shared_ptr<const Card>& base() const { return base_; }

  // Only the local changes of the player write these (each stores the value
  // given; the flags are written back as 1 or 0).
  void setExpTotal(double v) { expTotal_ = v; }
  void setHp(double gained) { hpGained_ = gained; }
  void setBonusPoint(double v) { bonusPoint_ = v; }
  void setTrustPoint(double v) { trustPoint_ = v; }
  void setSkillLevel(double v) { skillLevel_ = v; }
  void setPartySkillLevel(double v) { partySkillLevel_ = v; }
  void setIsFav(bool v) { isFav_ = v; }
  void setHasBeenRead(bool v) { hasBeenRead_ = v; }
  void setPointsAdded(platform::Record points) { pointsAdded_ = platform::Value(std::move(points)); }
  // Makes the master card of `cardSID` the base and returns it; the stored
  // `cardSID` stays. Throws platform::Error "base : nullです" (and keeps the
  // base) when no master card has that id.
  std::shared_ptr<const Card> changeBaseCardSID(std::string_view cardSID);

  // --- Levels (experience: `expTotal` when not given) ------------------
  // The level of the experience in the growth tables of the card's key and
  // growth type: 1 + the number of level ceilings below it. An experience
  // beyond every ceiling gives the number of rows + 1.
  double potentialLevel(std::optional<double> exp = std::nullopt) const;
  // `potentialLevel`, at most the master card's `maxLevelOfThisRank`.
  double level(std::optional<double> exp = std::nullopt) const;
  bool canBecomeLevelUpPotentially(std::optional<double> exp = std::nullopt) const;
  // The experience gained within the potential level.
  double expDiff(std::optional<double> exp = std::nullopt) const;
  // The experience span of the potential level; NaN beyond the tables.
  double expDiffNeededToNext(std::optional<double> exp = std::nullopt) const;

  // --- Derived figures --------------------------------------------------
  bool isTrustedWell() const { return trustPoint_ >= kTrustThreshold; }
  double effOfTrust() const { return isTrustedWell() ? kTrustFactor : 1; }
  // The quest's drug factor of the attribute (1 when none is active).
  double effOfDrug(std::string_view attributeName) const;
  double strength() const;
  double vitality() const;
  double intelligence() const;
  double piety() const;
  double agility() const;
  double luck() const;
  double hp() const;
  // From the attribute the card's job names (NaN when the job names none).
  double power() const;
  double powerSp() const;
  double defence() const;
  // Attacks per turn: a thief 4 with agility above the configured threshold,
  // else 3; every other job 1.
  double at() const;
  double price() const;
  double expToGive() const;
  // HP gained by one level-up, from the current vitality and the HP factor of
  // the master card's rarity; NaN for a rarity without a factor.
  double hpToGet() const;
  // The figure of that name among the derived ones above ("strength",
  // "power", "hp", "level" ...); none for any other name.
  std::optional<double> valueOf(std::string_view name) const;

  // --- Fusion ----------------------------------------------------------
  // Levels gained by adding `exp`, with the fraction of the next level, cut
  // to one decimal; 0 at the rank's top level.
  double getLevelupNumOfCardAfterTrained(double exp) const;
  // HP that `levels` (whole levels) more add, each level's gain taken at
  // that level; the count stops where the growth tables end.
  double calcTotalHpToGet(double levels) const;

  // The owned-card record of the current state, keys in record order;
  // "pointAdded" only when it holds a key.
  platform::Record toObject() const;
  CardOwned clone() const { return CardOwned(toObject()); }

  // The default text of a date in local time, as "Sun Dec 27 16:40:32
  // GMT+0900 2026", and the date such a text names (nullopt for any other
  // text).
  static std::string dateText(platform::Date date);
  static std::optional<platform::Date> parseDateText(std::string_view text);

 private:
  void read(const platform::Record& record);
  double currentParam(double min, double max) const;
  double addedPoints(std::string_view attributeName) const;
  double attribute(double min, double max, std::string_view name, bool drugged) const;
  // The attribute the job names as the base of attack power (NaN when none).
  double jobBaseValue() const;
  double effOfPower() const;

  std::string cardOwnedID_;
  std::string cardSID_;
  double expTotal_ = 0;
  double hpGained_ = 0;
  double bonusPoint_ = 0;
  double skillLevel_ = 1;
  double partySkillLevel_ = 1;
  double trustPoint_ = 0;
  double numOfBooksRead_ = 0;
  bool isFav_ = false;
  bool hasBeenRead_ = false;
  std::string joinedAtStr_;
  std::optional<platform::Date> joinedAt_;
  // A record, or absent for none; shared with the record the card was read
  // from (a value copies on write).
  platform::Value pointsAdded_;
  std::shared_ptr<const Card> base_;
};

}  // namespace qwd
