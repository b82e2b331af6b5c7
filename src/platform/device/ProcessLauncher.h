#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts helper programs of the desktop (the browser opener, the notification
// tool). A program is always started with an argument list, never through a
// shell, so no argument is ever read as a command.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;

  // Starts `argv[0]` (searched on PATH) with the other elements as its
  // arguments, exactly as given, and returns without waiting for it. False
  // when it could not be started (one log line says why).
  virtual bool launch(const std::vector<std::string>& argv) = 0;

  // Whether `program` names an executable file on PATH (or is an absolute
  // path to one).
  virtual bool available(std::string_view program) const = 0;
};

}  // namespace platform
