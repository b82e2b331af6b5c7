#pragma once

#include "platform/display/Event.h"

namespace qwd {

// The events of a tutorial scene; they carry no data.
class TutorialSceneEvent : public platform::Event {
 public:
  static constexpr const char* START = "start";
  static constexpr const char* END = "end";
  static constexpr const char* CHANGE = "change";

  explicit TutorialSceneEvent(const char* type) : platform::Event(type) {}
};

}  // namespace qwd
