#pragma once

#include "cevent/CustomEvent.h"

namespace qwd {

// Scene events: "event_complete" when a scene event has finished.
class SEvent : public CustomEvent {
 public:
  static constexpr const char* EVENT_COMPLETE = "event_complete";
  static constexpr const char* LOAD_ERROR = "load_error";
  static constexpr const char* TIME_OUT = "time_out";
  static constexpr const char* OFFLINE = "offline";
  using CustomEvent::CustomEvent;
};

}  // namespace qwd
