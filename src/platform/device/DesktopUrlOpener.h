#pragma once

#include <memory>

#include <string>
#include <vector>

#include "platform/device/ProcessLauncher.h"
#include "platform/device/UrlOpener.h"

namespace platform {

// The desktop's opener: runs `xdg-open URL` (an argument list, no shell). The
// desktop takes http, https and mailto; app schemes (LINE, the community
// chat) have no program here, so `canOpen` answers false for them, while
// `open` still hands them over when the feature allows them.
class DesktopUrlOpener final : public UrlOpener {
 public:
  explicit DesktopUrlOpener(std::shared_ptr<ProcessLauncher> launcher, std::string program = "xdg-open");

  bool canOpen(std::string_view url, const UrlPolicy& policy) override;
  bool open(std::string_view url, const UrlPolicy& policy) override;

 private:
  std::shared_ptr<ProcessLauncher> launcher_;
  std::string program_;
  UrlPolicy handled_{"http", "https", "mailto"};
};

}  // namespace platform
