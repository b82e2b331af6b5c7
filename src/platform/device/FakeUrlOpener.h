#pragma once

#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"

namespace platform {

// A URL opener for tests. It applies the feature's policy like the real one,
// opens nothing, and keeps every URL it was handed. `installApp` adds a
// scheme that the device can open; `failChecks` makes `canOpen` fail.
class FakeUrlOpener final : public UrlOpener {
 public:
  bool canOpen(std::string_view url, const UrlPolicy& policy) override;
  bool open(std::string_view url, const UrlPolicy& policy) override;

  void installApp(std::string scheme);
  void failChecks(bool fail) { failChecks_ = fail; }

  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  std::vector<std::string> schemes_{"http", "https", "mailto"};
  bool failChecks_ = false;
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace platform
