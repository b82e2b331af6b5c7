#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"

namespace qwd {

// A co-attack the front card can lead, as the battles show it.
struct CoattackObject {
  std::string name;
  // The command gesture's cells on the gesture grid, in tracing order.
  std::vector<int> gesture;
  // The decoded effect picture, shared with its image row.
  std::shared_ptr<const platform::BitmapData> image;
  // Keys the screens add.
  platform::Record extra;
};

}  // namespace qwd
