#pragma once

#include <memory>

#include <string>

#include "platform/device/ProcessLauncher.h"
#include "platform/device/WebView.h"

namespace platform {

// The desktop's stand-in for an embedded web view: a page opens in the
// system browser (`xdg-open URL`, an argument list, no shell), http and https
// only. The view reports the page as loaded on the next turn after handing it
// over, since the browser tells nothing back. Available when the opener
// program is installed.
class BrowserWebViewService final : public WebViewService {
 public:
  explicit BrowserWebViewService(std::shared_ptr<ProcessLauncher> launcher, std::string program = "xdg-open");

  bool available() const override;
  bool embedded() const override { return false; }
  std::unique_ptr<WebView> create(const Viewport& viewport) override;

 private:
  std::shared_ptr<ProcessLauncher> launcher_;
  std::string program_;
};

}  // namespace platform
