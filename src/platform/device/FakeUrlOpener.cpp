#include "platform/device/FakeUrlOpener.h"

#include <algorithm>
#include <cctype>

namespace platform {

void FakeUrlOpener::installApp(std::string scheme) {
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  schemes_.push_back(std::move(scheme));
}

bool FakeUrlOpener::canOpen(std::string_view url, const UrlPolicy& policy) {
  if (failChecks_ || !policy.allows(url)) return false;
  auto scheme = UrlPolicy::schemeOf(url);
  return std::find(schemes_.begin(), schemes_.end(), *scheme) != schemes_.end();
}

bool FakeUrlOpener::open(std::string_view url, const UrlPolicy& policy) {
  if (!policy.allows(url)) {
    refused_.emplace_back(url);
    return false;
  }
  opened_.emplace_back(url);
  return true;
}

}  // namespace platform
