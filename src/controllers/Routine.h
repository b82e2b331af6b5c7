#pragma once

#include <memory>
#include <span>
#include <vector>

#include "models/app/TaskObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/convertBmp.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The reward icon that the task sheets and the strategy list share.
class Routine {
 public:
  static constexpr double ICON_SIZE = 67;
  static constexpr double COUNT_X = -7.5, COUNT_Y = 14.5;

  // The pictures one icon drew; `dispose` frees them and takes them off the
  // holder.
  struct Icon {
    convertBmp picture;
    convertBmp count;
    void dispose();
  };

  // Whether the task pays anything: an item set, or a lot that draws at
  // least one card.
  static bool hasIncentive(const TaskObject& task);
  // Draws the reward icon into `holder` (a clip with a child `items` that
  // has one frame per icon label): for a lot, `items` shows the task's icon
  // label; for an item set, `items` stops and the item kind's icon picture
  // (loaded before) is drawn 67 × 67. A `taskItemNum` badge with the
  // quantity goes at (-7.5, 14.5). Returns the icon to dispose later; null
  // (drawing nothing) for a task without reward.
  static std::shared_ptr<Icon> setIncentiveItemIcon(const TaskObject& task, platform::DisplayObjectContainer& holder);
  // Disposes each icon and empties its slot.
  static void deleteIcons(std::vector<std::shared_ptr<Icon>>& icons);

  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
