/*
 * Adds only type texts to CustomEvent; the inherited constructor takes a type as free text, so
 * nothing ties an event to these five.
 */
#pragma once

#include "cevent/CustomEvent.h"

namespace qwd {

// Picture loading and composing results.
class IMGEvent : public CustomEvent {
 public:
  static constexpr const char* LOAD_COMPLETE = "load_complete";
  static constexpr const char* LOAD_ERROR = "load_error";
  static constexpr const char* READ_ERROR = "read_error";
  static constexpr const char* TIME_OUT = "time_out";
  static constexpr const char* OFF_LINE = "offline";
  using CustomEvent::CustomEvent;
};

}  // namespace qwd
