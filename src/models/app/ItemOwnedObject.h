#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"

namespace qwd {

class ItemType;

// One item kind with the signed-in player's quantity and the kind's rules of
// use, for the item box, the whistle offer and the trap picker. Unlike an
// item object, `name_id` is the kind's display name.
struct ItemOwnedObject {
  std::shared_ptr<const ItemType> itemType;
  std::string itemTypeSID;
  // The item-box type ("potion", "attack", "defence", "status", "etc").
  std::string type;
  std::string name_id;
  double item_num = 0;
  std::string detail;
  // The kind's icon and detail bitmaps as already made (null before).
  std::shared_ptr<platform::BitmapData> img;
  std::shared_ptr<platform::BitmapData> detail_img;
  double quantity = 0;
  std::vector<std::string> availableScenes;
  std::vector<std::string> jobSIDsWhoCanUseThis;
  double price = 0;
  bool isAvailableForUse = false;
  // Keys the screens add.
  platform::Record extra;
};

}  // namespace qwd
