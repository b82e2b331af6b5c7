#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Image;
class PartyOfEnemy;
class RandomUniformedPercent;

// A box, traveller or soldier met on a floor of a mission (collection
// "itemholders"), with the enemy parties it may send when its trap fires.
class ItemHolder : public BaseModel<ItemHolder> {
 public:
  static constexpr const char* collectionName = "itemholders";
  static const Schema<ItemHolder>& schema();

  static constexpr const char* FORM_BOX = "box";
  static constexpr const char* FORM_TRAVELER = "traveler";
  static constexpr const char* FORM_SOLDIER = "soldier";

  Text staticID;
  Text name;
  Text form;
  double typeNumber = kNaN;
  double level = kNaN;
  double rank = kNaN;
  Text partySIDsOfEnemiesAsPunishmentStr;
  Text probsOfEncounteringEachPartyOfEnemiesStr;
  Text imageSID;

  // Set by `build`.
  Ref<Image> image;
  TextList partySIDsOfEnemiesAsPunishment;
  RefList<PartyOfEnemy> partiesOfEnemiesAsPunishment;
  platform::Value probsOfEncounteringEachPartyOfEnemies;

  // Throws platform::Error when the weights column is not a list of numbers.
  void build();

  // The identifier of the punishment party, drawn by the holder's own
  // chooser with the weights in whole slots; null when the weights give no
  // slot or land past the identifiers.
  std::optional<std::string> getPartySIDOfEnemiesAsPunishment();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;

 private:
  std::shared_ptr<RandomUniformedPercent> chooser_;
};

}  // namespace qwd
