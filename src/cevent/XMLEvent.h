/*
 * Adds only type texts to CustomEvent; all five equal those of IMGEvent, so the type alone cannot
 * tell a listener which class it received.
 */
#pragma once

#include "cevent/CustomEvent.h"

namespace qwd {

// News feed loading and reading results.
class XMLEvent : public CustomEvent {
 public:
  static constexpr const char* LOAD_COMPLETE = "load_complete";
  static constexpr const char* LOAD_ERROR = "load_error";
  static constexpr const char* READ_ERROR = "read_error";
  static constexpr const char* TIME_OUT = "time_out";
  static constexpr const char* OFFLINE = "offline";
  using CustomEvent::CustomEvent;
};

}  // namespace qwd
