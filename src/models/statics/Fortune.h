#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Lot;
class RandomUniformedPercent;

// A drop table (collection "fortunes"): one draw gives nothing, a number of
// cards from a draw table, or an item set. The weights of cards and items
// shrink as the signed-in player's level rises past `maxUserLevelOfMaxEff`.
class Fortune : public BaseModel<Fortune> {
 public:
  static constexpr const char* collectionName = "fortunes";
  static const Schema<Fortune>& schema();

  // The symbol of a card drop.
  static constexpr const char* CARD = "card";

  Text staticID;
  Text name;
  Text itemSIDsToGetStr;
  Text ratiosOfItemsToDropStr;
  double probToDropCard = kNaN;
  Text lotSIDToPickCard;
  double numberOfTrialsToLot = kNaN;
  double expInitial = kNaN;
  double maxUserLevelOfMaxEff = kNaN;
  double eff99 = kNaN;

  // Set by `build`.
  platform::Value ratiosOfItemsToDrop;
  TextList itemSIDsToGet;
  Ref<Lot> lotToPickCard;
  // The weight of nothing found by the last weight calculation.
  double probToGetNothing = 0;

  // Throws platform::Error when `ratiosOfItemsToDropStr` is not a list of
  // numbers.
  void build();

  // The level factor for player level `level`: 1 up to
  // `maxUserLevelOfMaxEff`, then falling linearly to `eff99` / 100 at 99.
  // Levels above 99 count as 99.
  double levelFactor(double level) const;
  // The weights [nothing, card, item 1, ...] at the signed-in player's level
  // (full weights when nobody is signed in); stores the weight of nothing.
  std::vector<double> weights();

  // One draw: null for nothing, "card", or an item set's identifier. A draw
  // on an index without an identifier yields null as nothing does. The row's
  // chooser is made at its first draw, so that a table read from the cache
  // draws as one just downloaded does.
  std::optional<std::string> pick();
  // The likeliest outcome (the first on a tie): null for nothing, "card",
  // or that item set's `itemTypeSID` (null when the set is unknown).
  std::optional<std::string> getItemTypeOfMajority();
  // The quantity of the outcome when its weight is exactly 100, else -1.
  double getItemQuantityOfMajority();

  // Choosers made after this call are seeded with `seed` (repeatable draws).
  static void seedChoosers(double seed);
  static double chooserSeed();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;

 private:
  size_t majorityIndex(const std::vector<double>& w) const;
  std::shared_ptr<RandomUniformedPercent> chooser_;
};

}  // namespace qwd
