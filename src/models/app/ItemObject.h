#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"

namespace qwd {

class Lot;

// One reward as the master data describe it: an item set (`name_id` is the
// item kind's staticID) or the card reward of a drop table (`name_id` is
// "card", with the draw table, the number of cards and their starting
// experience). Reward screens add `quantity` of `name_id` to the run loot
// unless `isCard`.
struct ItemObject {
  std::string name_id;
  std::string item_name;
  // The item kind's name; empty for a card reward.
  std::string itemTypeName;
  double quantity = 0;
  std::string mc;
  // Card reward only: the draw table and the starting experience.
  std::shared_ptr<const Lot> lot;
  double expInitial = 0;
  // Keys the screens add.
  platform::Record extra;

  bool isCard() const { return name_id == "card"; }
};

}  // namespace qwd
