#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Image;
class Job;

// A kind of item that the player owns counts of (collection "itemtypes"),
// keyed like the player's item counts.
class ItemType : public BaseModel<ItemType> {
 public:
  static constexpr const char* collectionName = "itemtypes";
  static const Schema<ItemType>& schema();

  Text staticID;
  Text name;
  double num = kNaN;
  double orderNumber = kNaN;
  Text effect;
  double rankWhereThisAppear = kNaN;
  Text probsOfGettingStr;
  // Sale price of one piece; a value that is not a number gives 0.
  double price = 0;
  Text howToGet;
  bool isAvailableForUse = false;
  Text jobSIDsWhoCanUseThisStr;
  Text availableScenesStr;
  Text description;
  Text functionToEffect;
  Text argument1;
  Text argument2;
  Text iconImageSID;
  Text detailImageSID;

  // Set by `build`.
  TextList jobSIDsWhoCanUseThis;  // empty: every job
  RefList<Job> jobsWhoCanUseThis;
  TextList availableScenes;
  Ref<Image> iconImage;
  Ref<Image> detailImage;

  void afterColumns();
  void build();

  static constexpr const char* HUMAN_TRAP = "trap_box";
  static constexpr const char* MONSTER_TRAP = "monster_trap";
  static constexpr const char* VARIANT_MEAT = "variant_meat";
  static constexpr const char* IRON_WHISTLE = "iron_whistle";
  static constexpr const char* REINFORCEMENTS_WHISTLE = "reinforcements_whistle";
  static constexpr const char* WOOD_WHISTLE = "wood_whistle";
  static constexpr const char* CREDIT = "credit";
  static constexpr const char* BOOK_FOR_SKILL = "bs_rise_of_book";
  static constexpr const char* BOOK_FOR_PARTY_SKILL = "ss_rise_of_book";
  static constexpr const char* BOOK_FOR_AGILITY = "agility_rise_of_book";
  static constexpr const char* BOOK_FOR_INTELLIGENCE = "intelligence_rise_of_book";
  static constexpr const char* BOOK_FOR_LUCK = "luck_rise_of_book";
  static constexpr const char* BOOK_FOR_PIETY = "piety_rise_of_book";
  static constexpr const char* BOOK_FOR_STRENGTH = "strength_rise_of_book";
  static constexpr const char* BOOK_FOR_VITALITY = "vitality_rise_of_book";
  static constexpr const char* FUNCTION_DO_DRUG = "doDrug";
  static constexpr const char* FUNCTION_CALL_PARTNER = "callPartner";
  static constexpr const char* FUNCTION_GROWUP = "growUp";
  static constexpr const char* EFFECT_POTION = "potion";
  static constexpr const char* EFFECT_ATTACK = "attack";
  static constexpr const char* EFFECT_DEFENCE = "defence";
  static constexpr const char* EFFECT_STATUS = "status";
  static constexpr const char* EFFECT_ETC = "etc";

  // The item-box categories in display order.
  static constexpr std::array<std::string_view, 5> effectsOrdered = {"potion", "attack", "defence", "status", "etc"};
  // The display name of a category; empty for a value that is none.
  static std::string_view effect2Name(std::string_view effect);

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
