#pragma once

#include <string>

namespace platform {

// Input from the desktop window, already in stage coordinates.
struct WindowEvent {
  enum Kind {
    Press,       // left mouse button down at (x, y)
    Move,        // pointer moved to (x, y)
    Release,     // left mouse button up at (x, y)
    Leave,       // the pointer left the window
    Back,        // the hardware back key (Escape)
    Activate,    // the window gained the focus
    Deactivate,  // the window lost the focus
    Quit,        // the window was closed
    Text,        // typed text (UTF-8) in `text`
    Erase,       // Backspace or Delete: take back the last typed character
  };
  Kind kind;
  double x = 0;
  double y = 0;
  std::string text = {};
};

}  // namespace platform
