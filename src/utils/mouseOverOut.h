#pragma once

#include "platform/display/Event.h"

namespace qwd {

// Hover frames for buttons: screens bind the two handlers to the roll-over
// and roll-out of their buttons. Each acts on the clip that received the
// event (a button whose children take no presses changes frame as a whole).
// A target that is no movie clip is left alone; a clip without the label
// fails with the reported error of the missing label.
class mouseOverOut {
 public:
  // The event's target clip goes to its frame "over" and stops there.
  void MouseOver(platform::Event& event);
  // The event's target clip goes to its frame "out" and stops there.
  void MouseOut(platform::Event& event);
};

}  // namespace qwd
