#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace qwd {

class Card;

// A card the player owns, made from an owned-card record (the form the game
// server and `Card::ownize` give). It keeps the record as given and reads its
// fields, its card row and its joining date from it.
class CardOwned {
 public:
  // Throws platform::Error ("<field> : <reason>", as Utils::mustBeNotEmpty)
  // for the first of the record's fields that is empty, "card : nullです"
  // when `cardSID` names no card row, and "joinedAtStr : not a date" when
  // the joining date cannot be read. `pointAdded` and `numOfBooksRead` may
  // be absent (0).
  explicit CardOwned(platform::Record record);

  std::string cardOwnedID;
  std::string cardSID;
  double expTotal = 0;
  double hp = 0;
  double bonusPoint = 0;
  double pointAdded = 0;
  double skillLevel = 1;
  double partySkillLevel = 1;
  double trustPoint = 0;
  double numOfBooksRead = 0;
  bool isFav = false;
  bool hasBeenRead = false;
  std::string joinedAtStr;
  platform::Date joinedAt;
  std::shared_ptr<Card> card;

  // The level of `expTotal` in the card experience tables of the card's
  // experience key and growth type (the first level whose ceiling is not
  // below the total), capped at the card's `maxLevelOfThisRank`.
  double level() const;

  const platform::Record& record() const { return record_; }

  // The default text of a date in local time, as "Sun Dec 27 16:40:32
  // GMT+0900 2026", and the date such a text names (nullopt for any other
  // text).
  static std::string dateText(platform::Date date);
  static std::optional<platform::Date> parseDateText(std::string_view text);

 private:
  platform::Record record_;
};

}  // namespace qwd
