#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/GestureObject.h"

namespace qwd {

class Item;

// One course of the training ground as the lobby lists it.
struct TrainingSetting {
  std::string staticID;
  std::string category;
  // "trial" or "competition".
  std::string typeOfTraining;
  std::string tbnTitle;
  std::string tbnTitle2;
  double st = 0;
  // The reward row, or null.
  std::shared_ptr<const Item> itemToGet;
  // The reward's quantity as text, "" without a reward.
  std::string itemsTitle;
  double numOfTasks = 0;
  std::vector<std::string> raritiesOfGestures;
  double ratioOfTransparent = 0;
  // The category's gestures whose rarity the course lists, in master-data
  // order.
  std::vector<std::shared_ptr<GestureObject>> gestures;
};

// The courses of one category.
struct TrainingSettings {
  std::vector<TrainingSetting> trials;
  // Absent when the master data holds no competition for the category.
  std::optional<TrainingSetting> competition;
  // Whether the player has played every trial (true without trials); reads
  // the signed-in player at each call.
  std::function<bool()> isAllTrialsFinished;
};

}  // namespace qwd
