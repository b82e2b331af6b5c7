#pragma once

#include "platform/display/Library.h"

namespace qwd {

// Binds the tutorial's timeline classes to their symbol names: the six
// scenes, the talk and alert boxes, the goto button, the mock-interface
// clips, the draw-lesson views and inserts and the battle and skill lesson
// pieces. Binding twice changes nothing.
class TutorialClasses {
 public:
  TutorialClasses() = delete;
  static void bindAll(platform::Library& library);
};

}  // namespace qwd
