/*
 * Records a launch only when its program was provided; an empty list or an unknown program returns
 * false and leaves no record.
 */
#include "platform/device/RecordingProcessLauncher.h"

namespace platform {

bool RecordingProcessLauncher::launch(const std::vector<std::string>& argv) {
  if (argv.empty() || !available(argv[0])) return false;
  launches_.push_back(argv);
  return true;
}

bool RecordingProcessLauncher::available(std::string_view program) const {
  return programs_.find(program) != programs_.end();
}

}  // namespace platform
