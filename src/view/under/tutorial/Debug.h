#pragma once

#include <string>

#include "platform/core/Value.h"

namespace qwd {

// The tutorial's switches. Debug output and develop mode follow the run's
// debug setting (`TempStore::debugMode`); the tutorial's taps are pointer
// events either way (TutorialTouchEventType).
class Debug {
 public:
  Debug() = delete;

  // Whether the tutorial's debug output is written.
  static bool IS_DEBUG();
  // Writes the value's text as a debug line while IS_DEBUG holds.
  static void log(const platform::Value& value);
  static bool isDevelopMode() { return IS_DEBUG(); }
};

}  // namespace qwd
