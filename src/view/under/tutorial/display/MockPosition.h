#pragma once

#include <string>

#include "platform/core/Value.h"

namespace qwd {

// The editor parameter `fixedPosition` of the tutorial's mock clips.
class MockPosition {
 public:
  MockPosition() = delete;
  // True when `key` is "fixedPosition" and `value` counts as true.
  static bool fixed(const std::string& key, const platform::Value& value) {
    return key == "fixedPosition" && value.truthy();
  }
};

}  // namespace qwd
