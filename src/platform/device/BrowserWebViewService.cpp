#include "platform/device/BrowserWebViewService.h"

#include <string>

#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/device/UrlPolicy.h"

namespace platform {

namespace {

class BrowserWebView final : public WebView {
 public:
  BrowserWebView(std::shared_ptr<ProcessLauncher> launcher, const std::string& program)
      : launcher_(std::move(launcher)), program_(program) {}

  void load(std::string_view url) override {
    if (!UrlPolicy::web().allows(url)) {
      logLine("webview: refused a page with the scheme \"" + UrlPolicy::schemeOf(url).value_or("") + "\"");
      return;
    }
    if (!launcher_->launch({program_, std::string(url)})) return;
    if (auto* loop = EventLoop::currentOrNull())
      loop->post(lifetime_.guard([this] {
        if (loaded_) loaded_();
      }));
  }

  void onLoaded(std::function<void()> f) override { loaded_ = std::move(f); }

 private:
  std::shared_ptr<ProcessLauncher> launcher_;
  std::string program_;
  std::function<void()> loaded_;
  Lifetime lifetime_;
};

}  // namespace

BrowserWebViewService::BrowserWebViewService(std::shared_ptr<ProcessLauncher> launcher, std::string program)
    : launcher_(std::move(launcher)), program_(std::move(program)) {}

bool BrowserWebViewService::available() const { return launcher_->available(program_); }

std::unique_ptr<WebView> BrowserWebViewService::create(const Viewport&) {
  if (!available()) return nullptr;
  return std::make_unique<BrowserWebView>(launcher_, program_);
}

}  // namespace platform
