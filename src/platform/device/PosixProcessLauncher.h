#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/device/ProcessLauncher.h"

namespace platform {

// Starts programs with posix_spawnp: standard input and output go to
// /dev/null, standard error is kept. Finished children are reaped without
// blocking at every launch and at destruction, so none stays a zombie for long.
class PosixProcessLauncher final : public ProcessLauncher {
 public:
  PosixProcessLauncher() = default;
  ~PosixProcessLauncher() override;
  PosixProcessLauncher(const PosixProcessLauncher&) = delete;
  PosixProcessLauncher& operator=(const PosixProcessLauncher&) = delete;

  bool launch(const std::vector<std::string>& argv) override;
  bool available(std::string_view program) const override;

  // Children started and not yet seen to end.
  size_t running();

 private:
  void reap();

  std::vector<pid_t> children_;
};

}  // namespace platform
