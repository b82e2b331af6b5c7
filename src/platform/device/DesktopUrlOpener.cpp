#include "platform/device/DesktopUrlOpener.h"

#include "platform/core/Log.h"

namespace platform {

DesktopUrlOpener::DesktopUrlOpener(std::shared_ptr<ProcessLauncher> launcher, std::string program)
    : launcher_(std::move(launcher)), program_(std::move(program)) {}

bool DesktopUrlOpener::canOpen(std::string_view url, const UrlPolicy& policy) {
  return policy.allows(url) && handled_.allows(url) && launcher_->available(program_);
}

bool DesktopUrlOpener::open(std::string_view url, const UrlPolicy& policy) {
  if (!policy.allows(url)) {
    auto scheme = UrlPolicy::schemeOf(url);
    logLine("url: refused a URL with the scheme \"" + scheme.value_or("") + "\"");
    return false;
  }
  return launcher_->launch({program_, std::string(url)});
}

}  // namespace platform
