#pragma once

#include <string>

#include "platform/core/Value.h"
#include "platform/display/Event.h"

namespace qwd {

// The event the components exchange: a type text with a record of data.
// Listeners subscribe by the type text alone, so equal texts of different
// event classes are interchangeable. Components dispatch these without
// bubbling and without cancelling.
class CustomEvent : public platform::Event {
 public:
  explicit CustomEvent(std::string type, bool bubbles = false, bool cancelable = false,
                       platform::Value data = {})
      : platform::Event(std::move(type), bubbles, cancelable), data(std::move(data)) {}

  // The payload; its fields depend on the dispatcher (absent when none).
  platform::Value data;
};

}  // namespace qwd
