#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Promise.h"

namespace qwd {

class ItemType;

// A task as the task sheets, the strategy list and the banners read it. A
// plain value the facade builds; nothing in it follows the player later.
struct TaskObject {
  // What the task pays.
  struct Incentive {
    // The item's name, the rarity label of a lot's majority, or none.
    std::optional<std::string> name;
    // The item kind, "card" for a lot, or none.
    std::optional<std::string> itemTypeSID;
    std::string itemSetSID;
    double quantity = 0;
    // "個" for an item, "人" otherwise.
    std::string unit;
    std::shared_ptr<const ItemType> itemType;
    // Loads the pictures the reward shows (the item kind's icon and detail
    // images); resolves at once for a lot or no reward, rejects when a
    // picture does not load.
    std::function<platform::Promise<void>()> build;
  };

  std::string staticID;
  std::string title;
  std::string typeName;
  double variation = 0;
  double difficulty = 0;
  std::string requirement;
  std::string description;
  bool hasEventsAsPrerequisite = false;
  bool isScheduled = false;
  bool isStepUp = false;
  bool isSp = false;
  Incentive incentive;
  // For a lot reward: the lot's majority rarity or kind; else none.
  std::optional<std::string> summaryOfLot;
  // For a lot reward: the icon frame label of its majority group; else "".
  std::string frameLabelOfIcon;
  bool markedAsCleared = false;
  // True while the player has not seen the task's sheet.
  bool new_flag = false;
};

}  // namespace qwd
