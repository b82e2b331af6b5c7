#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/device/ProcessLauncher.h"

namespace platform {

// A launcher for tests: it starts nothing and keeps every argument list it
// was given. Programs count as available when added with `provide`.
class RecordingProcessLauncher final : public ProcessLauncher {
 public:
  bool launch(const std::vector<std::string>& argv) override;
  bool available(std::string_view program) const override;

  void provide(std::string program) { programs_.insert(std::move(program)); }
  const std::vector<std::vector<std::string>>& launches() const { return launches_; }

 private:
  std::set<std::string, std::less<>> programs_;
  std::vector<std::vector<std::string>> launches_;
};

}  // namespace platform
