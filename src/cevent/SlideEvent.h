#pragma once

#include "cevent/CustomEvent.h"

namespace qwd {

// Carousel paging: "slide_move" carries {num: the page now shown}.
class SlideEvent : public CustomEvent {
 public:
  static constexpr const char* SLIDE_MOVE = "slide_move";
  static constexpr const char* ROTATION_COMPLETE = "rotation_complete";
  using CustomEvent::CustomEvent;
};

}  // namespace qwd
